#pragma once
// Keeps an eye on progress the store could not write (disk full, a foreign lock, a read-only
// file): retries it once a second of real time, tells the player when progress cannot be
// saved and when it is saved again, and ends the run with an error if some is still unsaved.

#include <chrono>

#include "app/result.h"

namespace app {

class SaveWatch {
public:
    // Called every frame: tells at once, retries once a second of wall-clock time (a headless
    // run's real time is its frames', far faster than the clock).
    void Tick();
    // The last try, at the end of the run.
    Result Finish();

private:
    std::chrono::steady_clock::time_point nextTry_{};
    bool noticed_ = false;
};

}  // namespace app

#pragma once
// Keeps an eye on progress the store could not write (disk full, a foreign lock, a read-only
// file): retries it once a second of real time, tells the player when progress cannot be
// saved and when it is saved again, and ends the run with an error if some is still unsaved.

#include "app/result.h"

namespace app {

class SaveWatch {
public:
    void Tick(double realTime);
    // The last try, at the end of the run.
    Result Finish();

private:
    double nextTry_ = 0;
    bool noticed_ = false;
};

}  // namespace app

#pragma once
// Replays an input script (engine/input/input_script.h) against the running game: each event
// is applied in the frame update in which the game time reaches it, presses going through the
// UI system as a tap would. A press that cannot be made is an error naming the script's line,
// and the replay goes on.

#include <cstddef>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/runtime/service.h"

namespace engine {

class InputScriptPlayer final : public Service {
public:
    // After the UI system, so that a press at time t meets the UI as that frame left it.
    int Order() const override { return -40; }
    void Update(float dt) override;

    void Play(InputScript script);
    bool Finished() const { return next_ >= script_.events.size() && releases_.empty(); }
    std::size_t FailedPresses() const { return failed_; }

private:
    struct Release {
        double time;
        Key key;
    };

    InputScript script_;
    std::size_t next_ = 0;
    std::vector<Release> releases_;
    std::size_t failed_ = 0;
};

}  // namespace engine

#include "engine/ui/input_script_player.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/runtime/time.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InputScriptPlayer::Play(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    releases_.clear();
    failed_ = 0;
}

void InputScriptPlayer::Update(float /*dt*/) {
    const double now = Time::GameTime() + 1e-9;
    Input& input = Input::Current();
    // Keys held for their time go up first, so a tap and a new press of one key stay apart.
    std::erase_if(releases_, [&](const Release& r) {
        if (r.time > now) return false;
        input.SetKey(r.key, false);
        return true;
    });
    for (; next_ < script_.events.size() && script_.events[next_].time <= now; ++next_) {
        const ScriptEvent& e = script_.events[next_];
        switch (e.kind) {
            case ScriptEvent::Kind::Joystick:
                input.SetScriptedStick(e.stick);
                break;
            case ScriptEvent::Kind::Press:
                if (!UiSystem::Current().PressButton(e.widget)) {
                    ++failed_;
                    log::Error("input script '{}': line {}: the press of '{}' at {:.2f} s failed",
                               script_.origin, e.line, e.widget, e.time);
                }
                break;
            case ScriptEvent::Kind::Key:
                input.SetKey(e.key, true);
                // A tap is released in the next frame; a hold when its time is up.
                releases_.push_back({e.time + std::max(e.hold, 1e-6), e.key});
                break;
        }
    }
}

}  // namespace engine

#pragma once
// A countdown text in m:ss. StartForSeconds shows the starting time, waits `delay` seconds of
// game time, turns the text white, then counts down one second at a time; after "0:00" has
// shown for a second the callback runs. So the first value stays for delay + 1 s and the
// callback comes delay + seconds + 1 s after the start. Starting again replaces a countdown
// still running, whose callback then never comes.

#include <functional>
#include <string>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace game {

class Timer final : public engine::Component {
    ENGINE_COMPONENT(Timer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_timerText", &Timer::_timerText);
    }

    void StartForSeconds(int seconds, float delay, std::function<void()> callback);

    // "m:ss": 75 → "1:15", 9 → "0:09".
    static std::string Format(int seconds);

private:
    engine::Routine Countdown(int seconds, float delay, std::function<void()> callback);

    engine::Text* _timerText = nullptr;
    int _time = 0;
    engine::RoutineHandle routine_;
};

}  // namespace game

/*
 * Runs the countdown as a coroutine and keeps its handle, so that a new start can cancel the
 * previous run. The coroutine takes its arguments by value, callback included, because they must
 * outlive the call that started it.
 */
#include "game/ui/timer.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Timer)

std::string Timer::Format(int seconds) {
    // Negative input shows as 0:00; 125 splits into 2 and 5, padded to 2:05.
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void Timer::StartForSeconds(int seconds, float delay, std::function<void()> callback) {
    // Two countdowns on one text would fight over it and call back twice.
    StopRoutine(routine_);
    routine_ = StartRoutine(Countdown(seconds, delay, std::move(callback)));
}

engine::Routine Timer::Countdown(int seconds, float delay, std::function<void()> callback) {
    _timerText->SetText(Format(seconds));
    co_await engine::WaitSeconds{delay};
    _timerText->SetColor(engine::Color::White());
    _time = seconds;
    // Zero or negative seconds skip the loop and go straight to the final 0:00.
    while (_time > 0) {
        _timerText->SetText(Format(_time));
        co_await engine::WaitSeconds{1.0f};
        --_time;
    }
    _timerText->SetText(Format(0));
    co_await engine::WaitSeconds{1.0f};
    // Calling an empty std::function would throw.
    if (callback) callback();
}

}  // namespace game

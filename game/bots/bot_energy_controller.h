#pragma once
// A bot's working time. A work period counts down once a second, shown as "m:ss" above the bot
// and saved every second under the bot's id, so quitting and coming back resumes it. Stored
// values: -1 fresh (never started), 0 tired, n > 0 seconds left. A period of n seconds ends
// n + 1 seconds after it started (the timer shows 0 for one second), then the callback runs.
// A new level makes the bot fresh.

#include <functional>
#include <string>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class BotController;

class BotEnergyController final : public engine::Component {
    ENGINE_COMPONENT(BotEnergyController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_timerText", &BotEnergyController::_timerText).Optional();
        f.Add("_refuelObject", &BotEnergyController::_refuelObject).Optional();
        f.Add("_controller", &BotEnergyController::_controller).Optional();
    }

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    int WorkTime() const { return _workTime; }
    // Stored energy is 0.
    bool IsTired() const;
    // Seconds left as stored (-1 fresh, 0 tired).
    int Energy() const;
    bool IsCounting() const;

    void StartCountDown(std::function<void()> callback);
    void StopCountDown();
    void EnableRefuel();
    void DisableRefuel();
    void DisableTimer();
    void SetTimerValue(int seconds);
    void SetTimerValue(int minutes, int seconds);
    // The timer's text as shown.
    const std::string& TimerText() const { return shown_; }
    // CLEAR_COLLECTED_PARTS: fresh, nothing shown.
    void OnNextLevel();
    // The refuel button: hidden while the video plays, so one press asks for one video.
    void OnRefuelClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown(int period, std::function<void()> callback);

    int _workTime = 120;
    engine::Text* _timerText = nullptr;
    engine::Node* _timerObject = nullptr;
    engine::Node* _refuelObject = nullptr;
    BotController* _controller = nullptr;
    int id_ = 0;
    engine::Button* refuelButton_ = nullptr;
    engine::RoutineHandle countdown_;
    std::string shown_;
};

}  // namespace game

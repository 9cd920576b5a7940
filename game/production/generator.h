#pragma once
// A bought generator: it holds one speed step of its conveyor while it runs, for _time seconds
// shown as a countdown (m:ss) and saved every second; when the time is up the conveyor loses the
// step and a refuel offer with a warning sign appears, bought for _refuelCost.
//
// The generator owns its step: it upgrades the conveyor exactly when a run starts from a stopped
// state and downgrades it exactly when that run ends, so the conveyor's steps always equal the
// generators running, whatever the order of purchases, restores, run-outs, refuels and clears.
//
// A run of N seconds lasts N + 1 (0:00 stays a second). A restart resumes a saved N with one
// second less (Resumed), so a run never comes back longer than it had left.

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class Conveer;

class Generator final : public engine::Component {
    ENGINE_COMPONENT(Generator)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_time", &Generator::_time, 60);
        f.Add("_refuelCost", &Generator::_refuelCost, 50);
        f.Add("_timerText", &Generator::_timerText);
        f.Add("_smoke", &Generator::_smoke).Optional();
        f.Add("_refuelObject", &Generator::_refuelObject);
        f.Add("_refuelButton", &Generator::_refuelButton);
        f.Add("_costText", &Generator::_costText).Optional();
        f.Add("_warningObject", &Generator::_warningObject).Optional();
        f.Add("_conveer", &Generator::_conveerNode).Optional();
    }

    // SetProgress's value for a full run.
    static constexpr int kFullRun = -1;
    // The progress to resume a saved one with after a restart: a second less, since up to a
    // second of the saved one had already passed.
    static int Resumed(int saved) { return saved > 0 ? saved - 1 : 0; }

    int WorkTime() const { return _time; }
    int RefuelCost() const { return _refuelCost; }
    bool IsRunning() const { return _running; }
    int SecondsLeft() const { return _secondsLeft; }
    bool IsRefuelOffered() const;
    std::string RefuelButtonPath() const;

    void SetId(int conveerId, int generatorId);
    // kFullRun: a full run; 0 or less: stops at once; otherwise runs from that many seconds.
    void SetProgress(int value);
    void StopGenerator();
    // The refuel button: pays and runs again; nothing without the money or while running.
    void Refuel();
    // Back to a never-bought generator (its conveyor drops every step itself).
    void ResetGenerator();
    void CheckForAvailability();
    void SetTimerValue(int seconds);
    void SetTimerValue(int minutes, int seconds);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Conveer* Target();
    void Run(int seconds);
    void ShowRefuelOffer(bool show);
    engine::Routine Countdown();

    int _time = 60;
    int _refuelCost = 50;
    engine::Text* _timerText = nullptr;
    engine::ParticleSystem* _smoke = nullptr;
    engine::Node* _refuelObject = nullptr;
    engine::Button* _refuelButton = nullptr;
    engine::Text* _costText = nullptr;
    engine::Node* _warningObject = nullptr;
    engine::Node* _conveerNode = nullptr;

    engine::Node* _timerObject = nullptr;
    Conveer* _conveer = nullptr;
    int _conveerId = 0;
    int _generatorId = 0;
    bool _running = false;
    int _secondsLeft = 0;
    engine::RoutineHandle _changingValueCor;
};

}  // namespace game

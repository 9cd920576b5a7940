#pragma once
// Schedules the level's fires: 90 to 120 s (game time) after the level starts, and after each
// fire is over, one conveyor drawn at random from those whose activators are enabled catches
// fire. No wait runs while a fire burns; a wait that finds no conveyor to burn starts again.
//
// Idle -> Waiting (StartMechanic) -> Idle with a fire burning, or Waiting again.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class FireMechanicActivator;

class FireMechanicsManager final : public engine::Component {
    ENGINE_COMPONENT(FireMechanicsManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_minDelay", &FireMechanicsManager::_minDelay, 90.0f);
        f.Add("_maxDelay", &FireMechanicsManager::_maxDelay, 120.0f);
    }

    // Every enabled activator, each once, shared by the whole program.
    static std::vector<FireMechanicActivator*>& ActiveFireMechanics();
    static void AddToList(FireMechanicActivator* activator);
    static void RemoveFromList(FireMechanicActivator* activator);

    // Starts a wait unless one is running.
    void StartMechanic();
    bool IsActive() const { return _isActive; }
    bool IsFireBurning() const { return fireBurning_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Wait();
    void OnMechanicEnd();

    float _minDelay = 90.0f;
    float _maxDelay = 120.0f;
    engine::RoutineHandle _mechanicCor;
    bool _isActive = false;
    bool fireBurning_ = false;
    bool started_ = false;
};

}  // namespace game

/*
 * Alternates between a random wait and a burning fire. StartMechanic launches the Wait routine,
 * which picks a listed activator and sets fireBurning_; the controller's end signal clears that
 * flag and starts the next wait. Activators add and remove themselves in the static list, which
 * all managers share.
 */
#include "game/mechanics/fire_mechanics_manager.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/reflect/component_registry.h"
#include "game/mechanics/fire_mechanic_activator.h"
#include "game/mechanics/fire_mechanic_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FireMechanicsManager)

std::vector<FireMechanicActivator*>& FireMechanicsManager::ActiveFireMechanics() {
    static std::vector<FireMechanicActivator*> list;
    return list;
}

void FireMechanicsManager::AddToList(FireMechanicActivator* activator) {
    std::vector<FireMechanicActivator*>& list = ActiveFireMechanics();
    if (std::find(list.begin(), list.end(), activator) == list.end()) list.push_back(activator);
}

void FireMechanicsManager::RemoveFromList(FireMechanicActivator* activator) {
    std::vector<FireMechanicActivator*>& list = ActiveFireMechanics();
    list.erase(std::remove(list.begin(), list.end(), activator), list.end());
}

void FireMechanicsManager::OnCreate() {
    FireMechanicController::OnMechanicEnd().Add(this, &FireMechanicsManager::OnMechanicEnd);
}

void FireMechanicsManager::OnDestroy() {
    FireMechanicController::OnMechanicEnd().Remove(this, &FireMechanicsManager::OnMechanicEnd);
}

void FireMechanicsManager::OnStart() {
    started_ = true;
    StartMechanic();
}

// A wait ends with the manager's object going inactive (a stage hidden); it begins afresh when
// the object is shown again, unless a fire it started still burns.
void FireMechanicsManager::OnEnable() {
    // The first enable comes before OnStart, so started_ leaves the first wait to OnStart.
    if (started_ && !fireBurning_) StartMechanic();
}

void FireMechanicsManager::OnDisable() {
    if (_mechanicCor) StopRoutine(_mechanicCor);
    _mechanicCor = {};
    // A stopped routine never reaches its own resets, and a flag left true would block every later
    // StartMechanic.
    _isActive = false;
}

void FireMechanicsManager::OnMechanicEnd() {
    fireBurning_ = false;
    // While disabled only the flag is cleared; the next OnEnable then starts the wait.
    if (IsActiveAndEnabled()) StartMechanic();
}

void FireMechanicsManager::StartMechanic() {
    if (_mechanicCor || _isActive) return;
    _mechanicCor = StartRoutine(Wait());
}

engine::Routine FireMechanicsManager::Wait() {
    _isActive = true;
    const float delay = engine::Random::Global().Range(_minDelay, _maxDelay);
    co_await engine::WaitSeconds{delay};
    // Both are cleared before the empty-list case, where StartMechanic would otherwise take this
    // wait as still running and return.
    _mechanicCor = {};
    _isActive = false;
    std::vector<FireMechanicActivator*>& list = ActiveFireMechanics();
    if (list.empty()) {
        StartMechanic();
        co_return;
    }
    const int pick = engine::Random::Global().Range(0, static_cast<int>(list.size()));
    fireBurning_ = true;
    list[static_cast<std::size_t>(pick)]->StartFire();
}

}  // namespace game

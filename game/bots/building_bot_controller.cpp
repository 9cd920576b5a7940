/*
 * Decides when a building bot starts: the normal path checks tiredness and goes through
 * StartWorking, while the booster path drives the movement, animation and energy controllers
 * directly. The trigger callbacks only switch refuelling on and off.
 */
#include "game/bots/building_bot_controller.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuildingBotController)

void BuildingBotController::OnCreate() {
    BotController::OnCreate();
    if (!_collectionController)
        _collectionController = GetNode().GetComponent<BotCollectionController>();
}

void BuildingBotController::Move(bool ignoreTired) {
    // A bot without an energy controller counts as rested.
    if (!ignoreTired && _energyController && _energyController->IsTired()) return;
    StartWorking(true);
}

void BuildingBotController::MoveForBooster() {
    if (_collectionController) _collectionController->ResetCollectedParts();
    // StartMoving may pick a target and walk at once, so the agent is enabled first.
    if (_movementController) _movementController->EnableNavmeshAgent();
    if (_movementController) _movementController->StartMoving();
    if (_animationController) _animationController->SetIsActive(true);
    if (_energyController) {
        _energyController->DisableRefuel();
        _energyController->DisableTimer();
    }
}

void BuildingBotController::OnTriggerEnter(engine::Collider& other) {
    if (_energyController && _energyController->IsTired() && IsPlayer(other))
        _energyController->EnableRefuel();
}

void BuildingBotController::OnTriggerExit(engine::Collider& other) {
    // Tiredness is not tested here, so refuelling is withdrawn even if the bot's energy changed
    // while the player stood by.
    if (_energyController && IsPlayer(other)) _energyController->DisableRefuel();
}

}  // namespace game

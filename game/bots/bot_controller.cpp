/*
 * Drives a bot by passing its starts, stops and resets on to its movement, animation and energy
 * components, any of which may be absent. StartWorking begins a period and hands the countdown a
 * callback that ends in Deactivate; a granted reward video leads back into the start sequence.
 * Disabling the bot records whether it was at work, and enabling it uses that record once.
 */
#include "game/bots/bot_controller.h"

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/ads/ads_manager.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/core/messages_keys.h"
#include "game/player/collection_controller.h"
#include "game/player/player_collection_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotController)

void BotController::OnCreate() {
    engine::Node& node = GetNode();
    if (!_movementController) _movementController = node.GetComponent<BotMovementController>();
    if (!_animationController) _animationController = node.GetComponent<BotAnimationController>();
    if (!_energyController) _energyController = node.GetComponent<BotEnergyController>();
    // The energy component keeps its own copy of the id and uses it as the key for the stored
    // seconds.
    if (_energyController) _energyController->SetId(_id);
}

void BotController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &BotController::ResetBot);
    if (!resumeOnEnable_) return;
    resumeOnEnable_ = false;
    // On the next frame, once every component of the bot is enabled again.
    Invoke(0, [this] { Move(); });
}

void BotController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &BotController::ResetBot);
    // A bot whose countdown has run out no longer counts, so being hidden and shown does not put
    // it back to work.
    resumeOnEnable_ = _movementController && _movementController->IsActive() && _energyController &&
                      _energyController->IsCounting();
}

void BotController::SetId(int id) {
    _id = id;
    if (_energyController) _energyController->SetId(id);
}

bool BotController::IsPlayer(engine::Collider& collider) {
    engine::Node& node = collider.GetNode();
    return node.GetComponent<PlayerCollectionController>() ||
           node.GetComponentInParent<PlayerCollectionController>();
}

void BotController::Deactivate() {
    if (_movementController) _movementController->MoveToIdle();
}

void BotController::ResetBot() {
    if (_energyController) _energyController->StopCountDown();
    if (_animationController) _animationController->ResetAnimation();
    if (_movementController) _movementController->ResetBot();
}

void BotController::ResetForNextLevel() {
    ResetBot();
    // ResetBot ends the countdown but leaves the saved seconds in place; OnNextLevel overwrites
    // them, so the next start gets a full period.
    if (_energyController) _energyController->OnNextLevel();
    if (auto* stack = GetNode().GetComponent<CollectionController>()) stack->ResetCollectedParts();
}

void BotController::StartWorking(bool hideRefuel) {
    if (_movementController) _movementController->EnableNavmeshAgent();
    if (_animationController) _animationController->SetIsActive(true);
    if (_energyController) {
        // The countdown continues from a stored remainder, so a bot resumed with 45 seconds left
        // gets 45, not a new period. Deactivate is virtual, so a kind's own override runs at the
        // end.
        _energyController->StartCountDown([this] { Deactivate(); });
        if (hideRefuel) _energyController->DisableRefuel();
    }
    if (_movementController) _movementController->StartMoving();
}

void BotController::ShowRewardAndMove() {
    AdsManager::Instance().ShowRewardVideo(
        std::string(kRefuelPlacement),
        [this] {
            // Work is restarted before the broadcast, so listeners hear of the refuel after the
            // start sequence was called.
            MoveAfterRefuel();
            engine::EventBus::Instance().Broadcast(MessagesKeys::BOT_REFUELLED, _id);
        },
        this);
}

}  // namespace game

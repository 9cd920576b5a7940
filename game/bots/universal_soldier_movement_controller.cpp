/*
 * Keeps one destination in _offloadTrigger, either an open item of the bot's kind or the converter
 * point, and lets GoOn decide whether to collect first or go straight there. StartMoving makes the
 * first choice, and the bus handlers replace it when a matching item opens or the current one is
 * finished. The target kind is only read here, never changed.
 */
#include "game/bots/universal_soldier_movement_controller.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_offload_controller.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/construction/construct_item.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/production/collect_trigger.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UniversalSoldierMovementController)

void UniversalSoldierMovementController::OnCreate() {
    BotMovementController::OnCreate();
    // A reference set through reflection wins; the component on the same node is the fallback.
    if (!_offloadController) _offloadController = GetNode().GetComponent<BotOffloadController>();
}

void UniversalSoldierMovementController::OnEnable() {
    BotMovementController::OnEnable();
    Bus().AddListener(MessagesKeys::CONSTRUCT_ITEM_ENABLED, this,
                      &UniversalSoldierMovementController::OnConstructItemEnabled);
    Bus().AddListener(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this,
                      &UniversalSoldierMovementController::OnItemBuilt);
}

void UniversalSoldierMovementController::OnDisable() {
    BotMovementController::OnDisable();
    Bus().RemoveListener(MessagesKeys::CONSTRUCT_ITEM_ENABLED, this,
                         &UniversalSoldierMovementController::OnConstructItemEnabled);
    Bus().RemoveListener(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this,
                         &UniversalSoldierMovementController::OnItemBuilt);
}

void UniversalSoldierMovementController::GoOn() {
    // Without a collection controller there is nothing to collect with, so the bot goes to the
    // target.
    if (_collectionController && _collectionController->CanCollect())
        MoveToCollect(false);
    else
        MoveToOffload(false);
}

void UniversalSoldierMovementController::StartMoving() {
    _startPosition = GetNode().Position();
    _isActive = true;
    // The converter point is the default, possibly null, and the first open item of the bot's kind
    // overrides it.
    _offloadTrigger = _conveerPoint;
    if (_collectionController)
        for (ConstructItem* item : ActiveConstructItemsHandler::ActiveItems())
            if (item->Type() == _collectionController->TargetType()) {
                _offloadTrigger = &item->GetNode();
                break;
            }
    GoOn();
}

void UniversalSoldierMovementController::OnConstructItemEnabled(ConstructItem* item) {
    if (!item || !_collectionController || item->Type() != _collectionController->TargetType())
        return;
    // A newly opened item of the right kind takes over as target even if the bot was heading
    // elsewhere.
    _offloadTrigger = &item->GetNode();
    GoOn();
}

void UniversalSoldierMovementController::OnItemBuilt(ConstructItem* item) {
    // Finished items other than the current target change nothing for this bot.
    if (!item || _offloadTrigger != &item->GetNode()) return;
    if (_conveerPoint) {
        _offloadTrigger = _conveerPoint;
        // GoOn is asked again because the room left in the stack decides whether the bot must
        // collect before it walks to the converter.
        GoOn();
    } else {
        // The target is cleared before going idle, so a repeated event for the same item no longer
        // matches.
        _offloadTrigger = nullptr;
        MoveToIdle();
    }
}

void UniversalSoldierMovementController::ResetBot() {
    BotMovementController::ResetBot();
    // With no target left, a late completion event can't send a reset bot on its way.
    _offloadTrigger = nullptr;
}

}  // namespace game

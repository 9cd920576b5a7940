/*
 * Picks a building bot's destination and picks it again when events change the choice.
 * CalculateTarget is the centre: it sets _offloadTrigger to an item, the converter point or null,
 * then sends the bot to collect, offload, sell or idle depending on whether it can still collect.
 * The bus handlers read _offloadTrigger to decide whether their event matters to this bot. The
 * converter listener is held only while needed, and its state is kept in waitingForConverter_.
 */
#include "game/bots/building_bot_movement_controller.h"

#include "engine/base/log.h"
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
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/production/collect_trigger.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuildingBotMovementController)

namespace {
// Takes the first match in the handler's order, or returns null when no open item wants this kind.
ConstructItem* FirstOpenItemOf(PartType type) {
    for (ConstructItem* item : ActiveConstructItemsHandler::ActiveItems())
        if (item->Type() == type) return item;
    return nullptr;
}
}  // namespace

void BuildingBotMovementController::OnCreate() {
    BotMovementController::OnCreate();
    if (!_offloadController) _offloadController = GetNode().GetComponent<BotOffloadController>();
    // Remembered before CalculateTarget can change the target kind, so the bot can return to it
    // when it feeds the converter.
    if (_collectionController) _startType = _collectionController->TargetType();
    // _collectTriggers is indexed by the numeric part kind, so each value from 0 up to Brick needs
    // its own entry. A gap is only logged here; MoveToCollect then works with a null trigger.
    for (int type = 0; type <= static_cast<int>(PartType::Brick); ++type)
        if (static_cast<std::size_t>(type) >= _collectTriggers.size() ||
            !_collectTriggers[static_cast<std::size_t>(type)])
            engine::log::Error(
                "BuildingBotMovementController '{}': _collectTriggers has no "
                "entry for part type {}",
                GetNode().Path(), type);
}

void BuildingBotMovementController::OnEnable() {
    BotMovementController::OnEnable();
    Bus().AddListener(MessagesKeys::CONSTRUCT_ITEM_ENABLED, this,
                      &BuildingBotMovementController::OnConstructItemEnabled);
    Bus().AddListener(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this,
                      &BuildingBotMovementController::OnItemBuilt);
}

void BuildingBotMovementController::OnDisable() {
    BotMovementController::OnDisable();
    Bus().RemoveListener(MessagesKeys::CONSTRUCT_ITEM_ENABLED, this,
                         &BuildingBotMovementController::OnConstructItemEnabled);
    Bus().RemoveListener(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this,
                         &BuildingBotMovementController::OnItemBuilt);
    ListenForConverter(false);
}

void BuildingBotMovementController::ListenForConverter(bool listen) {
    // Repeated calls with the same value do nothing, so the listener is never added twice and
    // callers needn't know the current state.
    if (listen == waitingForConverter_) return;
    waitingForConverter_ = listen;
    if (listen)
        Bus().AddListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                          &BuildingBotMovementController::OnConverterBought);
    else
        Bus().RemoveListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                             &BuildingBotMovementController::OnConverterBought);
}

void BuildingBotMovementController::StartMoving() {
    _startPosition = GetNode().Position();
    _isActive = true;
    CalculateTarget();
}

void BuildingBotMovementController::CalculateTarget() {
    // Cleared first, so the sell and idle endings at the bottom leave it null, which the handlers
    // take as having no target.
    _offloadTrigger = nullptr;
    if (!_collectionController) return;
    // Read before any SetTargetType below, so the branches use the answer given for the old kind.
    const bool canCollect = _collectionController->CanCollect();
    const auto& items = ActiveConstructItemsHandler::ActiveItems();
    if (ConstructItem* item = FirstOpenItemOf(_collectionController->TargetType())) {
        _offloadTrigger = &item->GetNode();
        if (canCollect)
            MoveToCollect(false);
        else
            MoveToOffload(false);
        return;
    }
    // Reached only when no open item wants the bot's own kind, so the front item is of another
    // kind.
    if (!items.empty() && DataController::IsTutorCompleted(kSwitchTypeTutorial)) {
        _collectionController->SetTargetType(items.front()->Type());
        _offloadTrigger = &items.front()->GetNode();
        if (canCollect)
            MoveToCollect(false);
        else
            MoveToSell();
        // The target already points at the new item although the bot walks to the sell point, so
        // another item opening meanwhile does not make it choose again.
        return;
    }
    if (_conveerPoint && _conveerPoint->ActiveInHierarchy()) {
        _offloadTrigger = _conveerPoint;
        if (canCollect) {
            _collectionController->SetTargetType(_startType);
            MoveToCollect(false);
        } else {
            MoveToOffload(false);
        }
        return;
    }
    if (canCollect)
        MoveToIdle();
    else
        MoveToSell();
    // Here the converter point is missing or inactive. Only a bot that has one waits for the
    // purchase.
    if (_conveerPoint) ListenForConverter(true);
}

void BuildingBotMovementController::MoveToCollect(bool force) {
    if (_collectionController) {
        // The trigger follows the current target kind, so SetTargetType has to come before this
        // call. A kind outside the vector gives null instead of reading past its end.
        const auto type = static_cast<std::size_t>(_collectionController->TargetType());
        _collectTrigger = type < _collectTriggers.size() ? _collectTriggers[type] : nullptr;
    }
    BotMovementController::MoveToCollect(force);
}

void BuildingBotMovementController::MoveToSell() {
    // Without a sell point no walk is ordered.
    if (_sellPoint) WalkTo(_sellPoint->Position());
}

void BuildingBotMovementController::ResetBot() {
    BotMovementController::ResetBot();
    _offloadTrigger = nullptr;
    ListenForConverter(false);
}

void BuildingBotMovementController::OnConstructItemEnabled(ConstructItem* /*item*/) {
    // A bot already assigned to an item is left alone; one with no target or merely feeding the
    // converter chooses again.
    if (_isActive && (!_offloadTrigger || _offloadTrigger == _conveerPoint)) CalculateTarget();
}

void BuildingBotMovementController::OnItemBuilt(ConstructItem* item) {
    // The event carries whichever item was finished, so the nodes are compared to ignore items
    // this bot was not heading for.
    if (item && _offloadTrigger == &item->GetNode() && _isActive) CalculateTarget();
}

void BuildingBotMovementController::OnConverterBought(int id) {
    // Listening ends before the target is chosen again, because CalculateTarget may turn it back
    // on and a later stop would cancel that.
    ListenForConverter(false);
    if ((id != 0 && id != 1) || !_collectionController) return;
    // The converter id is compared with the numeric part kind. The bot may have been given an item
    // while still listening, and then it keeps that target.
    if (static_cast<int>(_collectionController->TargetType()) == id && !_offloadTrigger)
        CalculateTarget();
}

}  // namespace game

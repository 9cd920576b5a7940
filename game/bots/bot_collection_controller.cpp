/*
 * Ties a bot's stack to its animation and walking. Filling the stack sends the bot to offload, and
 * taking the last part sends it back to collect. Both links are optional, and a reset clears the
 * cargo flag without giving a walking order.
 */
#include "game/bots/bot_collection_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_movement_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotCollectionController)

void BotCollectionController::OnCreate() {
    CollectionController::OnCreate();
    engine::Node& node = GetNode();
    if (!_animationController) _animationController = node.GetComponent<BotAnimationController>();
    if (!_movementController) _movementController = node.GetComponent<BotMovementController>();
}

bool BotCollectionController::CollectOnePart(Part& part, bool moveAnimation, bool /*haptic*/,
                                             bool /*isInitPart*/, bool ignoreCapacity) {
    // Both control points over the part's own spot at slot height: it rises, then slides in.
    if (!StackPart(part, moveAnimation, ignoreCapacity, 1, 1)) return false;
    // Counted after stacking: with a capacity of 3, the first part gives 1 and turns cargo on, the
    // third gives 3 and sends the bot off. A count already past the capacity gives no further
    // order.
    const auto count = static_cast<int>(_allParts.size());
    if (count == 1 && _animationController) _animationController->SetHaveCargo(true);
    if (count == _capacity && _movementController) _movementController->MoveToOffload(false);
    return true;
}

Part* BotCollectionController::TakeTopPart() {
    if (_allParts.empty()) return nullptr;
    // Read before the removal, which drops this entry from the list.
    Part* part = _allParts.back();
    RemoveFromStack(_allParts.size() - 1);
    if (_allParts.empty()) {
        if (_animationController) _animationController->SetHaveCargo(false);
        if (_movementController) _movementController->MoveToCollect(false);
    }
    return part;
}

void BotCollectionController::ResetCollectedParts() {
    CollectionController::ResetCollectedParts();
    if (_animationController) _animationController->SetHaveCargo(false);
}

}  // namespace game

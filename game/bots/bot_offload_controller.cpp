/*
 * Takes parts off the bot's stack and gives them to whoever asks, counting each one. Receivers
 * pull through the TryOffload methods; for construct items the bot pushes instead, with a routine
 * started on trigger entry that uses the same TryOffloadPart. The handOvers_ list pairs each item
 * with its routine, so a second entry can tell that one is already running.
 */
#include "game/bots/bot_offload_controller.h"

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/construction/construct_item.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotOffloadController)

void BotOffloadController::OnCreate() {
    OffloadController::OnCreate();
    engine::Node& node = GetNode();
    if (!collectionController) collectionController = node.GetComponent<BotCollectionController>();
    if (!_movementController) _movementController = node.GetComponent<BotMovementController>();
    if (!_animationController) _animationController = node.GetComponent<BotAnimationController>();
    handOvers_.reserve(4);
}

void BotOffloadController::OnDisable() {
    StopAllRoutines();
    // A stopped routine never reaches the erase at its own end, so its entry is dropped here.
    handOvers_.clear();
}

bool BotOffloadController::TryOffloadPartByType(PartType /*partType*/, Part*& part,
                                                bool /*isForItem*/) {
    return TryOffloadPart(part);
}

bool BotOffloadController::TryOffloadPart(Part*& part) {
    // On failure the caller's pointer is left null, not at its old value.
    part = collectionController ? collectionController->TakeTopPart() : nullptr;
    if (!part) return false;
    ++delivered_;
    return true;
}

bool BotOffloadController::IsBuilding(const ConstructItem& item) const {
    const auto& routines = GetScene().GetEngine().Routines();
    return std::any_of(handOvers_.begin(), handOvers_.end(), [&](const HandOver& h) {
        return h.item.Get() == &item && h.routine && routines.IsRunning(h.routine);
    });
}

void BotOffloadController::OnTriggerEnter(engine::Collider& other) {
    if (!_movementController || !_movementController->BuildsItems()) return;
    ConstructItem* item = other.GetNode().GetComponentInParent<ConstructItem>();
    if (!item) return;
    item->SetCanvasScale(true);
    if (IsBuilding(*item)) return;
    // Drops entries for destroyed items and a leftover one for this item, so an item has one entry
    // at most.
    std::erase_if(handOvers_, [&](const HandOver& h) { return !h.item || h.item.Get() == item; });
    // The entry goes in before the routine starts and gets its handle afterwards, looked up by
    // item. Should the routine finish at once, say on an empty stack, it has removed the entry
    // itself and the loop below finds nothing to fill.
    handOvers_.push_back({item, {}});
    const engine::RoutineHandle routine = StartRoutine(AddPartsCor(item));
    for (HandOver& h : handOvers_)
        if (h.item.Get() == item) h.routine = routine;
}

void BotOffloadController::OnTriggerExit(engine::Collider& other) {
    if (!_movementController || !_movementController->BuildsItems()) return;
    if (ConstructItem* item = other.GetNode().GetComponentInParent<ConstructItem>())
        item->SetCanvasScale(false);
}

engine::Routine BotOffloadController::AddPartsCor(engine::Weak<ConstructItem> item) {
    while (true) {
        // The item can be destroyed during the wait, so the weak reference is read afresh each
        // round.
        ConstructItem* target = item.Get();
        if (!target || target->IsFull()) break;
        Part* part = nullptr;
        if (!TryOffloadPart(part)) break;
        const PartType type = target->Type();
        target->AddPart(*part);
        engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_OFFLOADED, type);
        // The wait follows the last part too, so the entry stays until it ends and walking in
        // again cannot shorten the interval.
        co_await engine::WaitSeconds{target->AddPartDuration()};
    }
    const ConstructItem* done = item.Get();
    std::erase_if(handOvers_,
                  [done](const HandOver& h) { return !h.item || h.item.Get() == done; });
}

}  // namespace game

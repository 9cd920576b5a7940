// The player's hand-over to construct items and to dynamite planting spots: part of
// PlayerCollectionController.

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "game/construction/construct_item.h"
#include "game/core/messages_keys.h"
#include "game/guidance/resources_hint.h"
#include "game/mechanics/dynamit.h"
#include "game/mechanics/dynamits_collecting_trigger.h"
#include "game/player/player_collection_controller.h"
#include "game/player/player_offload_controller.h"

namespace game {

void PlayerCollectionController::OnTriggerEnter(engine::Collider& other) {
    if (ConstructItem* item = other.GetNode().GetComponentInParent<ConstructItem>())
        StartHandOver(*item);
    else if (auto* spot = other.GetNode().GetComponentInParent<DynamitsCollectingTrigger>())
        PlantDynamite(*spot);
}

void PlayerCollectionController::PlantDynamite(DynamitsCollectingTrigger& spot) {
    if (spot.HasDynamit() || !_offloadController) return;
    // A part of kind Dynamit that is no stick (a level-data slip) cannot be planted: it stays.
    const std::vector<Part*>& sticks = Parts(PartType::Dynamit);
    if (sticks.empty() || !dynamic_cast<Dynamit*>(sticks.back())) return;
    Part* part = nullptr;
    if (_offloadController->TryOffloadPartByType(PartType::Dynamit, part, true))
        spot.TakeDynamit(static_cast<Dynamit&>(*part));
}

void PlayerCollectionController::OnTriggerExit(engine::Collider& other) {
    if (ConstructItem* item = other.GetNode().GetComponentInParent<ConstructItem>()) {
        ResourcesHint::Hide();
        item->SetCanvasScale(false);
        StopHandOver(*item);
    }
}

bool PlayerCollectionController::IsHandingOver(const ConstructItem& item) const {
    for (const HandOver& h : _addPartCorDict)
        if (h.item.Get() == &item) return true;
    return false;
}

void PlayerCollectionController::ForgetHandOver(const ConstructItem* item) {
    std::erase_if(_addPartCorDict,
                  [item](const HandOver& h) { return !h.item || h.item.Get() == item; });
}

void PlayerCollectionController::StartHandOver(ConstructItem& item) {
    item.SetCanvasScale(true);
    // A routine left running beside the new one would feed the item twice as fast and keep
    // going after the player has left.
    StopHandOver(item);
    _addPartCorDict.push_back({&item, {}});
    // The routine runs to its first wait at once; if it ended there it has removed its entry.
    const engine::RoutineHandle routine = StartRoutine(AddPartsCor(&item));
    for (HandOver& h : _addPartCorDict)
        if (h.item.Get() == &item) h.routine = routine;
}

void PlayerCollectionController::StopHandOver(ConstructItem& item) {
    for (const HandOver& h : _addPartCorDict)
        if (h.item.Get() == &item && h.routine) StopRoutine(h.routine);
    ForgetHandOver(&item);
}

engine::Routine PlayerCollectionController::AddPartsCor(engine::Weak<ConstructItem> item) {
    while (true) {
        ConstructItem* target = item.Get();
        if (!target || target->IsFull()) break;
        const PartType type = target->Type();
        Part* part = nullptr;
        if (!_offloadController || !_offloadController->TryOffloadPartByType(type, part, true)) {
            ResourcesHint::Show(target->GetNode(), type);
            break;
        }
        target->AddPart(*part);
        engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_OFFLOADED, type);
        co_await engine::WaitSeconds{target->AddPartDuration()};
    }
    ForgetHandOver(item.Get());
}

}  // namespace game

/*
 * Answers requests for parts by taking them from the PlayerCollectionController on the same node
 * and announcing each success on the event bus. TryOffloadPart only picks the kind on top of the
 * stack and passes it on, so both requests share one path.
 */
#include "game/player/player_offload_controller.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/player_collection_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerOffloadController)

void PlayerOffloadController::OnCreate() {
    OffloadController::OnCreate();
    _collectionController = GetNode().GetComponent<PlayerCollectionController>();
}

bool PlayerOffloadController::TryOffloadPartByType(PartType partType, Part*& part, bool isForItem) {
    part = _collectionController ? _collectionController->TakeTopPart(partType) : nullptr;
    if (!part) return false;
    auto& bus = engine::EventBus::Instance();
    if (!isForItem) bus.Broadcast(MessagesKeys::ON_PART_OFFLOADED, partType);
    bus.Broadcast(MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS, partType);
    return true;
}

bool PlayerOffloadController::TryOffloadPart(Part*& part) {
    part = nullptr;
    // back() below needs a non-empty list, so an empty stack is turned away first.
    if (!_collectionController || _collectionController->AllParts().empty()) return false;
    return TryOffloadPartByType(_collectionController->AllParts().back()->partType, part, false);
}

}  // namespace game

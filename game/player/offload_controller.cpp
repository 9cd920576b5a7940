/*
 * Supplies the default answers of an offloader, which refuse each request, and forwards stack
 * access to the CollectionController on the same node.
 */
#include "game/player/offload_controller.h"

#include "engine/scene/node.h"
#include "game/player/collection_controller.h"

namespace game {

// A derived class that overrides this must call it, or Carrier() stays null and AllParts() stays
// empty.
void OffloadController::OnCreate() {
    carrier_ = GetNode().GetComponent<CollectionController>();
}

bool OffloadController::TryOffloadPartByType(PartType /*partType*/, Part*& part,
                                             bool /*isForItem*/) {
    part = nullptr;
    return false;
}

bool OffloadController::TryOffloadPart(Part*& part) {
    part = nullptr;
    return false;
}

void OffloadController::MoveDownParts(float heightToDown, std::size_t startIndex) {
    if (carrier_) carrier_->MoveDownParts(heightToDown, startIndex);
}

const std::vector<Part*>& OffloadController::AllParts() const {
    // Static because a reference is returned and must outlive the call.
    static const std::vector<Part*> kNone;
    return carrier_ ? carrier_->AllParts() : kNone;
}

}  // namespace game

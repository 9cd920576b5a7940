#pragma once
// The base of everything that gives carried parts away: the player's offloader and the bots'.
// Receivers (construct items, converter inputs, the sell point) ask it for parts one at a time.

#include <vector>

#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace game {

class Part;
class CollectionController;

class OffloadController : public engine::Component {
public:
    template <class F>
    static void ReflectOffloader(F& f) {
        f.Add("_offloadingInterval", &OffloadController::_offloadingInterval, 0.1f);
    }

    // Seconds between two parts given to an input trigger.
    float OffloadingInterval() const { return _offloadingInterval; }

    // Takes one part of `partType` off the stack: on success `part` is the part, now owned by
    // the caller (it moves, consumes or pools it). `isForItem` says a construct item asks;
    // its hand-over reports the part itself.
    virtual bool TryOffloadPartByType(PartType partType, Part*& part, bool isForItem);
    // Takes the top part off the stack.
    virtual bool TryOffloadPart(Part*& part);

    // Lowers the carried parts from `startIndex` on by `heightToDown`, at once.
    void MoveDownParts(float heightToDown, std::size_t startIndex);
    // The carried parts, the same list the carrier keeps; empty without a carrier.
    const std::vector<Part*>& AllParts() const;

protected:
    OffloadController() = default;
    void OnCreate() override;
    CollectionController* Carrier() const { return carrier_; }

    float _offloadingInterval = 0.1f;

private:
    CollectionController* carrier_ = nullptr;
};

}  // namespace game

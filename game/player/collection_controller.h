#pragma once
// The base of every carrier (the player, the bots, the dynamite carrier). A carrier holds its
// parts as a stack that grows upward in layers on its back; the stack layout rule here places
// every new part, the carriers add their own reactions.
//
// Layout: a layer holds `rows` rows of `maxCountInRow` slots (the part's own counts). Rows run
// along the carrier's width, centred on the first-slot marker; slots run away from the marker
// along its depth. A part of another kind than the top one always starts a new layer.

#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/check_report.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

class Part;

class CollectionController : public engine::Component {
public:
    // The fields every carrier declares, in this order, ahead of its own.
    template <class F>
    static void ReflectCarrier(F& f) {
        f.Add("_capacity", &CollectionController::_capacity, 15);
        f.Add("_collectingInterval", &CollectionController::_collectingInterval, 0.1f);
        f.Add("_partMovingTime", &CollectionController::_partMovingTime, 0.5f);
        f.Add("_planksParent", &CollectionController::_planksParent);
        f.Add("_oneTypeCollecting", &CollectionController::_oneTypeCollecting, false);
        f.Add("_targetType", &CollectionController::_targetType, PartType::Plank);
        f.Check(&CollectionController::CheckStack);
    }

    int Capacity() const { return _capacity; }
    // Seconds between two parts taken from a collect trigger.
    float CollectingInterval() const { return _collectingInterval; }
    bool OneTypeCollecting() const { return _oneTypeCollecting; }
    PartType TargetType() const { return _targetType; }
    void SetTargetType(PartType type) { _targetType = type; }
    // The carried parts in the order they were added; the last one is on top.
    const std::vector<Part*>& AllParts() const { return _allParts; }
    bool CanCollect() const { return static_cast<int>(_allParts.size()) < _capacity; }

    // Adds one part to the stack. Returns false when the stack is full (and `ignoreCapacity`
    // is not set): the part is then left untouched with the caller, which still owns it and
    // must keep it (a pile pushes it back) or return it to its pool. `moveAnimation` flies it
    // into its slot, `haptic` plays a light impact, `isInitPart` marks a part restored at
    // start rather than picked up.
    virtual bool CollectOnePart(Part& part, bool moveAnimation, bool haptic, bool isInitPart,
                                bool ignoreCapacity) = 0;
    // Returns every carried part to its pool and empties the stack (CLEAR_COLLECTED_PARTS).
    virtual void ResetCollectedParts();

    // Takes the part at `index` out of AllParts() (the caller then owns it). When it was the
    // only part of its layer the layers above drop by its height, so the stack never floats
    // over an empty layer; otherwise nothing else moves.
    void RemoveFromStack(std::size_t index);
    // Lowers the parts from `startIndex` on by `heightToDown`, at once; a part still flying
    // to its slot lands in the lowered slot.
    void MoveDownParts(float heightToDown, std::size_t startIndex);

protected:
    CollectionController() = default;

    // The stack is laid out from the first child of _planksParent.
    void CheckStack(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The shared stack layout rule: checks the capacity, stops the part's running tweens,
    // chooses the slot, attaches the part under the stack's parent and appends it to
    // AllParts(). With `moveAnimation` the part flies into its slot along a Bézier curve
    // shaped by `bezierHeight` and `bezierLength` (the carrier's own factors), turning as it
    // goes; otherwise it is put there at once. Returns false when refused.
    bool StackPart(Part& part, bool moveAnimation, bool ignoreCapacity, float bezierHeight,
                   float bezierLength);
    // The same, put in place at once.
    bool StackPart(Part& part, bool ignoreCapacity) {
        return StackPart(part, false, ignoreCapacity, 1, 1);
    }
    engine::Node* PlanksParent() const { return _planksParent; }

    int _capacity = 15;
    float _collectingInterval = 0.1f;
    float _partMovingTime = 0.5f;
    engine::Node* _planksParent = nullptr;
    bool _oneTypeCollecting = false;
    PartType _targetType = PartType::Plank;

    std::vector<Part*> _allParts;
    int _partsInRow = 0;
    int _row = 0;
    float _posY = 0;
    Part* _prevPart = nullptr;
    engine::Node* _firstPartTransform = nullptr;

private:
    void ChooseSlot(const Part& part);
    engine::Quat SlotRotation() const;
};

}  // namespace game

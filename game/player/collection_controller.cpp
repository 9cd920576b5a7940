/*
 * Keeps the collected parts in stacking order and gives each a slot under the holder node.
 * StackPart derives the slot from the last part in the list, records it on the part and moves the
 * node there, at once or in flight. RemoveFromStack works on the list and on the parts after the
 * removed one, and leaves the removed node itself alone. List order and recorded slots must agree,
 * because removal reads both.
 */
#include "game/player/collection_controller.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/stack_layout.h"

namespace game {

// Only a holder without children fails; an unassigned holder passes, and StackPart then refuses
// parts.
void CollectionController::CheckStack(engine::CheckReport& report) const {
    if (_planksParent && _planksParent->ChildCount() == 0)
        report.Fail("_planksParent", "needs a first child marking the first slot");
}

void CollectionController::OnCreate() {
    // Taken before parts are added, while child 0 is still the marker.
    if (_planksParent && _planksParent->ChildCount() > 0)
        _firstPartTransform = _planksParent->Child(0);
    if (_planksParent) _planksParent->ReserveChildren(HolderRoom(_capacity));
}

void CollectionController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &CollectionController::ResetCollectedParts);
}

void CollectionController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &CollectionController::ResetCollectedParts);
}

void CollectionController::ChooseSlot(const Part& part) {
    // Reading the list's end makes the next part build on what is left after a removal.
    _prevPart = _allParts.empty() ? nullptr : _allParts.back();
    const StackSlot slot = NextSlot(_prevPart, part);
    _partsInRow = slot.partsInRow;
    _row = slot.row;
    _posY = slot.posY;
}

engine::Quat CollectionController::SlotRotation() const {
    return _firstPartTransform ? _firstPartTransform->LocalRotation() : engine::Quat::Identity();
}

bool CollectionController::StackPart(Part& part, bool moveAnimation, bool ignoreCapacity,
                                     float bezierHeight, float bezierLength) {
    // Both refusals come before any change, so a refused part keeps its parent and its running
    // tweens.
    if (!ignoreCapacity && !CanCollect()) return false;
    if (!_planksParent) return false;
    engine::Node& node = part.GetNode();
    // A flight still running (off a pile, out of a converter) would fight this one.
    engine::tween::Kill(node);

    ChooseSlot(part);
    node.SetParent(_planksParent, true);
    const engine::Vec3 first =
        _firstPartTransform ? _firstPartTransform->LocalPosition() : engine::Vec3{};
    const StackSlot slot{_partsInRow, _row, _posY};
    const engine::Vec3 target = SlotPosition(slot, part, first);
    MarkPlaced(part, slot, target);
    if (moveAnimation) {
        // Read after SetParent, so the start is in the holder's local space, as the target is.
        const engine::Vec3 from = node.LocalPosition();
        // The first control point stands over the start at target.y times bezierHeight. The second
        // is at target height, bezierLength of the way back to the start: from x 4 to x 0 with
        // 0.5, it sits at x 2.
        const engine::tween::BezierSegment curve{
            {from.x, target.y * bezierHeight, from.z},
            {target.x + bezierLength * (from.x - target.x), target.y,
             target.z + bezierLength * (from.z - target.z)},
            target};
        engine::tween::Path(node, curve, _partMovingTime, engine::tween::PathSpace::Local, 10);
        engine::tween::LocalRotateQuaternion(node, SlotRotation(), _partMovingTime);
    } else {
        node.SetLocalPosition(target);
        node.SetLocalRotation(SlotRotation());
    }

    ++_partsInRow;
    _allParts.push_back(&part);
    return true;
}

void CollectionController::RemoveFromStack(std::size_t index) {
    if (index >= _allParts.size()) return;
    const Part& part = *_allParts[index];
    // Row 0, number 0 marks the first part of a layer.
    const bool startsLayer = part.row == 0 && part.numberInRow == 0;
    // The next part belongs to the same layer unless it starts one itself. A mate left behind
    // still holds up the layers above, so nothing is lowered then.
    const bool mateAbove =
        index + 1 < _allParts.size() &&
        !(_allParts[index + 1]->row == 0 && _allParts[index + 1]->numberInRow == 0);
    const float height = part.height;
    _allParts.erase(_allParts.begin() + static_cast<std::ptrdiff_t>(index));
    // After the erase, index names the part that followed the removed one, so lowering starts
    // there. Removing a one-part layer of height 0.2 lowers each later part by 0.2.
    if (startsLayer && !mateAbove) MoveDownParts(height, index);
}

void CollectionController::MoveDownParts(float heightToDown, std::size_t startIndex) {
    for (std::size_t i = startIndex; i < _allParts.size(); ++i) {
        Part& part = *_allParts[i];
        // The recorded heights go down with the node, for flying parts too, so later moves start
        // from the lowered slot.
        part.localPosY -= heightToDown;
        part.stackSlot.y -= heightToDown;
        engine::Node& node = part.GetNode();
        // A part still flying would land in its old slot: it lands in the lowered one now.
        if (engine::tween::Kill(node) > 0) {
            // Placed outright, because lowering a position caught in mid-flight would leave the
            // part off its slot.
            node.SetLocalPosition(part.stackSlot);
            node.SetLocalRotation(SlotRotation());
            continue;
        }
        engine::Vec3 p = node.LocalPosition();
        p.y -= heightToDown;
        node.SetLocalPosition(p);
    }
}

void CollectionController::ResetCollectedParts() {
    PartsPoolController* pools = PartsPoolController::Instance();
    // Without a pool controller the parts are not returned, but the list is still emptied.
    for (Part* part : _allParts)
        if (pools) pools->ReturnToPool(*part);
    _allParts.clear();
    // The slot fields go back to their empty-stack values together with the list.
    _prevPart = nullptr;
    _partsInRow = 0;
    _row = 0;
    _posY = 0;
}

}  // namespace game

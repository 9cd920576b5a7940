#include "game/player/collection_controller.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"

namespace game {

void CollectionController::CheckStack(engine::CheckReport& report) const {
    if (_planksParent && _planksParent->ChildCount() == 0)
        report.Fail("_planksParent", "needs a first child marking the first slot");
}

void CollectionController::OnCreate() {
    if (_planksParent && _planksParent->ChildCount() > 0)
        _firstPartTransform = _planksParent->Child(0);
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
    if (_allParts.empty()) {
        _partsInRow = 0;
        _row = 0;
        _posY = 0;
        _prevPart = nullptr;
        return;
    }
    const Part& top = *_allParts.back();
    _prevPart = _allParts.back();
    if (top.isEndRow || top.partType != part.partType) {
        _posY = top.localPosY + top.height / 2;
        _row = 0;
        _partsInRow = 0;
        return;
    }
    _posY = top.localPosY - top.height / 2;
    const int next = top.numberInRow + 1;
    if (next == top.maxCountInRow) {
        _row = top.row + 1;
        _partsInRow = 0;
    } else {
        _partsInRow = next;
        _row = top.row;
    }
}

engine::Quat CollectionController::SlotRotation() const {
    return _firstPartTransform ? _firstPartTransform->LocalRotation() : engine::Quat::Identity();
}

bool CollectionController::StackPart(Part& part, bool moveAnimation, bool ignoreCapacity,
                                     float bezierHeight, float bezierLength) {
    if (!ignoreCapacity && !CanCollect()) return false;
    if (!_planksParent) return false;
    engine::Node& node = part.GetNode();
    // A flight still running (off a pile, out of a converter) would fight this one.
    engine::tween::Kill(node);

    ChooseSlot(part);
    part.numberInRow = _partsInRow;
    part.isStartRow = _partsInRow == 0;

    node.SetParent(_planksParent, true);
    const engine::Vec3 first =
        _firstPartTransform ? _firstPartTransform->LocalPosition() : engine::Vec3{};
    const engine::Vec3 target{
        first.x +
            part.length * (static_cast<float>(_row) - static_cast<float>(part.rows - 1) / 2.0f),
        _posY + part.height / 2,
        first.z + part.width * static_cast<float>(_partsInRow) + part.width / 2};
    part.stackSlot = target;
    if (moveAnimation) {
        const engine::Vec3 from = node.LocalPosition();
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

    part.localPosY = target.y;
    part.row = _row;
    ++_partsInRow;
    if (_partsInRow == part.maxCountInRow && _row + 1 == part.rows) part.isEndRow = true;
    _allParts.push_back(&part);
    return true;
}

void CollectionController::RemoveFromStack(std::size_t index) {
    if (index >= _allParts.size()) return;
    const Part& part = *_allParts[index];
    const bool startsLayer = part.row == 0 && part.numberInRow == 0;
    const bool mateAbove =
        index + 1 < _allParts.size() &&
        !(_allParts[index + 1]->row == 0 && _allParts[index + 1]->numberInRow == 0);
    const float height = part.height;
    _allParts.erase(_allParts.begin() + static_cast<std::ptrdiff_t>(index));
    if (startsLayer && !mateAbove) MoveDownParts(height, index);
}

void CollectionController::MoveDownParts(float heightToDown, std::size_t startIndex) {
    for (std::size_t i = startIndex; i < _allParts.size(); ++i) {
        Part& part = *_allParts[i];
        part.localPosY -= heightToDown;
        part.stackSlot.y -= heightToDown;
        engine::Node& node = part.GetNode();
        // A part still flying would land in its old slot: it lands in the lowered one now.
        if (engine::tween::Kill(node) > 0) {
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
    for (Part* part : _allParts)
        if (pools) pools->ReturnToPool(*part);
    _allParts.clear();
    _prevPart = nullptr;
    _partsInRow = 0;
    _row = 0;
    _posY = 0;
}

}  // namespace game

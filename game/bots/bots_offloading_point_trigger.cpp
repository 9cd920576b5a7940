/*
 * Takes parts from carrying bots and lays them out as one shared pile. The enter and stay
 * callbacks start one coroutine per admitted bot; each round waits, asks the bot for a part and
 * passes it to InputPart, which works out the slot from the pile's current top, parents and places
 * the node, then pushes the part onto the collect trigger. _offloadCors keeps track of which bots
 * are inside and which are handing over, so every path that starts or ends a hand-over goes
 * through it.
 */
#include "game/bots/bots_offloading_point_trigger.h"

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/bots/bot_offload_controller.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/stack_layout.h"
#include "game/production/collect_trigger.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotsOffloadingPointTrigger)

namespace {
// How far the second control point sits from the slot towards where the part comes from.
constexpr float kApproach = 0.7f;
}  // namespace

void BotsOffloadingPointTrigger::OnCreate() {
    if (_collectTrigger) _collectTrigger->SetMaxCount(_capacity);
    if (_partsParent) _partsParent->ReserveChildren(HolderRoom(_capacity));
}

void BotsOffloadingPointTrigger::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &BotsOffloadingPointTrigger::ClearParts);
}

void BotsOffloadingPointTrigger::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &BotsOffloadingPointTrigger::ClearParts);
    // A routine stopped in the middle of its wait does not reach the Ended call at its end, so the
    // zone's records are cleared here as well.
    StopAllRoutines();
    _offloadCors.Clear();
}

bool BotsOffloadingPointTrigger::CanInput() const {
    return _collectTrigger && _collectTrigger->PartsCount() < _capacity;
}

void BotsOffloadingPointTrigger::ClearParts() {
    if (_collectTrigger) _collectTrigger->Clear();
}

void BotsOffloadingPointTrigger::OnTriggerEnter(engine::Collider& other) {
    BotOffloadController* bot = Zone::CarrierOf(other);
    if (!bot || !IsActiveAndEnabled()) return;
    if (!_offloadCors.Enter(*bot)) return;
    // With a full pile the bot is entered but gets no routine; OnTriggerStay starts one once
    // CanInput is true.
    if (CanInput()) _offloadCors.Start(*bot, OffloadCor(bot));
}

void BotsOffloadingPointTrigger::OnTriggerStay(engine::Collider& other) {
    if (!IsActiveAndEnabled() || !CanInput()) return;
    BotOffloadController* bot = Zone::CarrierOf(other);
    // Without the test for parts, an empty-handed bot would be given a routine that ends at
    // TryOffloadPart and is started again by a later stay.
    if (bot && _offloadCors.IsWaiting(*bot) && !bot->AllParts().empty())
        _offloadCors.Start(*bot, OffloadCor(bot));
}

void BotsOffloadingPointTrigger::OnTriggerExit(engine::Collider& other) {
    if (BotOffloadController* bot = Zone::CarrierOf(other)) _offloadCors.Leave(*bot);
}

engine::Routine BotsOffloadingPointTrigger::OffloadCor(engine::Weak<BotOffloadController> bot) {
    while (bot) {
        co_await engine::WaitRealSeconds{bot->OffloadingInterval()};
        BotOffloadController* giver = bot.Get();
        // Room is checked again after the wait and before the part is taken. With a capacity of 30
        // and 29 parts lying, two bots may both be waiting: the first fills the pile, the second
        // stops here and keeps its part.
        if (!giver || !CanInput()) break;
        Part* part = nullptr;
        if (!giver->TryOffloadPart(part) || !part) break;
        InputPart(*part, true, false);
    }
    // Every way out of the loop comes through here, so the zone learns that the hand-over is over
    // and a later stay can start another.
    _offloadCors.Ended(bot);
}

void BotsOffloadingPointTrigger::InputPart(Part& part, bool moveAnimation, bool ignoreCapacity) {
    // A part that can't be placed goes back to its pool. ignoreCapacity lifts only the limit, not
    // the need for a pile and a parent.
    if (!_collectTrigger || !_partsParent || (!ignoreCapacity && !CanInput())) {
        if (PartsPoolController* pools = PartsPoolController::Instance()) pools->ReturnToPool(part);
        return;
    }
    engine::Node& node = part.GetNode();
    engine::tween::Kill(node);
    // The top is read before this part is pushed; afterwards Peek would no longer give the part to
    // stack on.
    const Part* top = _collectTrigger->PartsCount() > 0 ? _collectTrigger->Peek() : nullptr;
    const StackSlot slot = NextSlot(top, part);
    const engine::Vec3 first =
        _firstPartTransform ? _firstPartTransform->LocalPosition() : engine::Vec3{};
    const engine::Vec3 target = SlotPosition(slot, part, first);
    MarkPlaced(part, slot, target);
    // Parenting comes before LocalPosition is read, so the curve starts in the same space as
    // target.
    node.SetParent(_partsParent, true);
    const engine::Quat rotation =
        _firstPartTransform ? _firstPartTransform->LocalRotation() : engine::Quat::Identity();
    if (moveAnimation) {
        const engine::Vec3 from = node.LocalPosition();
        // The part rises at its own x and z, then slides in level. From (10, 0, 0) to (0, 2, 0)
        // the control points are (10, 2, 0) and (7, 2, 0).
        const engine::tween::BezierSegment curve{
            {from.x, target.y, from.z},
            {target.x + kApproach * (from.x - target.x), target.y,
             target.z + kApproach * (from.z - target.z)},
            target};
        engine::tween::Path(node, curve, _partMovingTime, engine::tween::PathSpace::Local, 10);
        engine::tween::LocalRotateQuaternion(node, rotation, _partMovingTime);
    } else {
        node.SetLocalPosition(target);
        node.SetLocalRotation(rotation);
    }
    ShowKind(part.partType);
    // The push does not wait for the tween, so the next part is stacked above this one even while
    // it is still flying.
    _collectTrigger->AddToStack(part, true);
}

void BotsOffloadingPointTrigger::ShowKind(PartType type) {
    // shownKind_ is empty at first, so the first part always gets past this test. It is set only
    // after the icon, so without pools a later part tries again.
    if (shownKind_ == type) return;
    PartsPoolController* pools = PartsPoolController::Instance();
    if (!pools) return;
    _collectTrigger->SetCanvasIcon(pools->GetIcon(type));
    shownKind_ = type;
}

}  // namespace game

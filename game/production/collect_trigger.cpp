#include "game/production/collect_trigger.h"

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/player/collection_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/capacity_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CollectTrigger)

namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void CollectTrigger::OnStart() {
    for (const auto& child : GetNode().Children())
        if (Part* part = child->GetComponent<Part>();
            part && std::find(_parts.begin(), _parts.end(), part) == _parts.end())
            _parts.push_back(part);
    UpdateCapacityCount(false);
}

void CollectTrigger::OnDisable() {
    StopAllRoutines();
    _carriers.clear();
}

void CollectTrigger::AddToStack(Part& part, bool isNeedUpdateCanvas) {
    _parts.push_back(&part);
    if (isNeedUpdateCanvas) UpdateCapacityCount(!IsCarrierInside());
}

void CollectTrigger::Clear() {
    if (PartsPoolController* pool = PartsPoolController::Instance())
        for (Part* part : _parts) pool->ReturnToPool(*part);
    _parts.clear();
    UpdateCapacityCount(false);
}

void CollectTrigger::SetCanvasIcon(const std::string& icon) {
    if (_capacityUI) _capacityUI->SetIcon(icon);
}

void CollectTrigger::UpdateCapacityCount(bool scaling) {
    if (_capacityUI) _capacityUI->SetPartsText(PartsCount(), scaling, _maxCount);
}

CollectionController* CollectTrigger::CarrierOf(engine::Collider& collider) {
    engine::Node& node = collider.GetNode();
    if (CollectionController* carrier = node.GetComponent<CollectionController>()) return carrier;
    return node.GetComponentInParent<CollectionController>();
}

void CollectTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CollectionController* carrier = CarrierOf(other)) CarrierEntered(*carrier);
}

void CollectTrigger::OnTriggerStay(engine::Collider& other) {
    if (CollectionController* carrier = CarrierOf(other)) CarrierStays(*carrier);
}

void CollectTrigger::OnTriggerExit(engine::Collider& other) {
    if (CollectionController* carrier = CarrierOf(other)) CarrierLeft(*carrier);
}

bool CollectTrigger::Accepts(const CollectionController& carrier) const {
    return !_onlyForPlayer || carrier.GetNode().CompareTag(kPlayerTag);
}

CollectTrigger::CarrierEntry* CollectTrigger::Find(const CollectionController& carrier) {
    for (CarrierEntry& entry : _carriers)
        if (entry.carrier.Get() == &carrier) return &entry;
    return nullptr;
}

bool CollectTrigger::IsGiving(const CarrierEntry& entry) const {
    return entry.routine && GetScene().GetEngine().Routines().IsRunning(entry.routine);
}

void CollectTrigger::CarrierEntered(CollectionController& carrier) {
    if (!Accepts(carrier) || !IsActiveAndEnabled()) return;
    CarrierEntry* entry = Find(carrier);
    if (!entry) {
        // Carriers that left without telling (destroyed) make room first.
        std::erase_if(_carriers, [](const CarrierEntry& e) { return !e.carrier; });
        entry = &_carriers.emplace_back(CarrierEntry{&carrier, {}, 0});
        if (_capacityUI && _carriers.size() == 1) _capacityUI->SetScale(true);
    }
    ++entry->colliders;
    if (!_parts.empty()) StartGiveAway(carrier);
}

void CollectTrigger::CarrierStays(CollectionController& carrier) {
    if (!IsActiveAndEnabled()) return;
    CarrierEntry* entry = Find(carrier);
    if (entry && !IsGiving(*entry) && !_parts.empty()) StartGiveAway(carrier);
}

void CollectTrigger::CarrierLeft(CollectionController& carrier) {
    CarrierEntry* entry = Find(carrier);
    if (!entry || --entry->colliders > 0) return;
    if (entry->routine) StopRoutine(entry->routine);
    _carriers.erase(_carriers.begin() + (entry - _carriers.data()));
    // The counter shrinks back only when the last carrier has gone: one bot leaving must not
    // shrink it under the player.
    if (_capacityUI && _carriers.empty()) _capacityUI->SetScale(false);
}

// A carrier has one give-away routine at most: a routine left running beside a new one would
// keep feeding the carrier after it has walked away.
void CollectTrigger::StartGiveAway(CollectionController& carrier) {
    CarrierEntry* entry = Find(carrier);
    if (!entry || --entry->colliders > 0) return;
    if (entry->routine) StopRoutine(entry->routine);
    entry->routine = {};
    const engine::RoutineHandle routine = StartRoutine(GiveAway(&carrier));
    // The routine ran up to its first wait already and may have ended there.
    if (!GetScene().GetEngine().Routines().IsRunning(routine)) return;
    if ((entry = Find(carrier))) entry->routine = routine;
}

void CollectTrigger::EndGiveAway(const engine::Weak<CollectionController>& carrier) {
    if (CollectionController* c = carrier.Get())
        if (CarrierEntry* entry = Find(*c)) entry->routine = {};
}

bool CollectTrigger::TopPartFits(const CollectionController& carrier) const {
    return !carrier.OneTypeCollecting() || _parts.empty() ||
           _parts.back()->partType == carrier.TargetType();
}

engine::Routine CollectTrigger::GiveAway(engine::Weak<CollectionController> carrier) {
    if (!carrier || !TopPartFits(*carrier.Get())) {
        EndGiveAway(carrier);
        co_return;
    }
    if (_isConveer)
        engine::EventBus::Instance().Broadcast(_conveerId == 1
                                                   ? MessagesKeys::ON_TAKE_FROM_CONVEER_BRICKS
                                                   : MessagesKeys::ON_TAKE_FROM_CONVEER_BLOCKS);
    while (true) {
        if (_parts.empty()) {
            EndGiveAway(carrier);
            co_return;
        }
        co_await engine::WaitRealSeconds{carrier->CollectingInterval()};
        CollectionController* taker = carrier.Get();
        if (!taker) co_return;
        if (!taker->CanCollect() || _parts.empty()) continue;
        // Checked for every part: a pile of mixed kinds must not slip another kind through.
        if (!TopPartFits(*taker)) {
            EndGiveAway(carrier);
            co_return;
        }
        Part* part = _parts.back();
        _parts.pop_back();
        engine::tween::Kill(part->GetNode());  // it may still be dropping onto the pile
        part->ClearInfo();
        if (!taker->CollectOnePart(*part, true, true, false, false)) {
            _parts.push_back(part);  // refused after all: it stays on the pile
            continue;
        }
        if (taker->GetNode().CompareTag(kPlayerTag)) {
            if (_isConveer)
                engine::EventBus::Instance().Broadcast(MessagesKeys::ON_TAKE_FROM_CONVEER);
            else if (_isSpawner)
                engine::EventBus::Instance().Broadcast(MessagesKeys::ON_TAKE_FROM_SPAWN);
        }
        UpdateCapacityCount(false);
        if (_onCollectCallback) _onCollectCallback();
    }
}

}  // namespace game

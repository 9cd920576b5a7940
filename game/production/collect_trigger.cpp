/*
 * Runs a pile as a stack shared by the carriers inside. An accepted carrier is entered in the zone
 * and gets a GiveAway routine if there are parts; otherwise it waits, and OnTriggerStay starts the
 * routine once AddToStack has brought some. The routine moves one part per interval from the back
 * of _parts to the carrier. When it stops for a carrier that still exists it reports Ended to the
 * zone, so that a later stay event can start it again.
 */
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
    // Room for a full pile up front: a pile reaching a new height must not allocate mid-game.
    _parts.reserve(static_cast<std::size_t>(std::max(_maxCount, kReservedParts)));
    // Parts already lying under the node join the pile in child order, the last one on top. The
    // search skips those that AddToStack recorded before the start.
    for (const auto& child : GetNode().Children())
        if (Part* part = child->GetComponent<Part>();
            part && std::find(_parts.begin(), _parts.end(), part) == _parts.end())
            _parts.push_back(part);
    UpdateCapacityCount(false);
}

void CollectTrigger::OnDisable() {
    // Routines and zone records go together, so no record is left of a routine that has been
    // stopped.
    StopAllRoutines();
    _carriers.Clear();
}

void CollectTrigger::AddToStack(Part& part, bool isNeedUpdateCanvas) {
    _parts.push_back(&part);
    // The punch resets the counter to its start scale, so it is left out while a carrier inside
    // keeps the counter enlarged.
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

void CollectTrigger::OnTriggerEnter(engine::Collider& other) {
    CollectionController* carrier = Zone::CarrierOf(other);
    if (!carrier || !Accepts(*carrier) || !IsActiveAndEnabled()) return;
    if (!_carriers.Enter(*carrier)) return;  // one more collider of a carrier already inside
    // The first carrier enlarges the counter; with others already inside it is large.
    if (_capacityUI && _carriers.Count() == 1) _capacityUI->SetScale(true);
    if (!_parts.empty()) StartGiveAway(*carrier);
}

// This is how a carrier already inside starts taking when new parts arrive.
void CollectTrigger::OnTriggerStay(engine::Collider& other) {
    if (_parts.empty() || !IsActiveAndEnabled()) return;
    CollectionController* carrier = Zone::CarrierOf(other);
    if (carrier && _carriers.IsWaiting(*carrier)) StartGiveAway(*carrier);
}

void CollectTrigger::OnTriggerExit(engine::Collider& other) {
    CollectionController* carrier = Zone::CarrierOf(other);
    if (!carrier || !_carriers.Leave(*carrier)) return;
    // The counter shrinks back only when the last carrier has gone: one bot leaving must not
    // shrink it under the player.
    if (_capacityUI && _carriers.Empty()) _capacityUI->SetScale(false);
}

bool CollectTrigger::Accepts(const CollectionController& carrier) const {
    return !_onlyForPlayer || carrier.GetNode().CompareTag(kPlayerTag);
}

void CollectTrigger::StartGiveAway(CollectionController& carrier) {
    _carriers.Start(carrier, GiveAway(&carrier));
}

bool CollectTrigger::TopPartFits(const CollectionController& carrier) const {
    // An empty pile counts as fitting, and GiveAway deals with it itself. Otherwise only the top
    // part is looked at: a matching part beneath another kind stays out of reach.
    return !carrier.OneTypeCollecting() || _parts.empty() ||
           _parts.back()->partType == carrier.TargetType();
}

// The weak handle lets the routine notice, after a wait, that its carrier has been destroyed.
engine::Routine CollectTrigger::GiveAway(engine::Weak<CollectionController> carrier) {
    if (!carrier || !TopPartFits(*carrier.Get())) {
        _carriers.Ended(carrier);
        co_return;
    }
    // Sent once per routine, for whichever carrier takes; ON_TAKE_FROM_CONVEER further down is
    // sent for each part the player gets.
    if (_isConveer)
        engine::EventBus::Instance().Broadcast(_conveerId == 1
                                                   ? MessagesKeys::ON_TAKE_FROM_CONVEER_BRICKS
                                                   : MessagesKeys::ON_TAKE_FROM_CONVEER_BLOCKS);
    while (true) {
        if (_parts.empty()) {
            _carriers.Ended(carrier);
            co_return;
        }
        co_await engine::WaitRealSeconds{carrier->CollectingInterval()};
        // Looked up again after the wait, since the carrier may have gone in the meantime.
        CollectionController* taker = carrier.Get();
        if (!taker) co_return;
        // A full carrier keeps its routine and is asked again after the next interval. The pile
        // may have been emptied by another carrier's routine during the wait; the top of the loop
        // then ends this one.
        if (!taker->CanCollect() || _parts.empty()) continue;
        // Checked for every part: a pile of mixed kinds must not slip another kind through.
        if (!TopPartFits(*taker)) {
            _carriers.Ended(carrier);
            co_return;
        }
        Part* part = _parts.back();
        // Nothing waits between this and the push_back on refusal, so another carrier's routine
        // can't run while the part is in neither place.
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
        // No punch here, as it would undo the enlarged scale while the carrier stands at the pile.
        UpdateCapacityCount(false);
        if (_onCollectCallback) _onCollectCallback();
    }
}

}  // namespace game

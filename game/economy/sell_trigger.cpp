#include "game/economy/sell_trigger.h"

#include <string>

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/dollars_launcher.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/offload_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/ui/world_canvas_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SellTrigger)

namespace {
engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}
}  // namespace

void SellTrigger::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                      &SellTrigger::OnBoosterStateChanged);
}

void SellTrigger::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                         &SellTrigger::OnBoosterStateChanged);
    StopAllRoutines();
    _sellingCors.clear();
}

void SellTrigger::OnBoosterStateChanged(BoostType type, bool state) {
    if (type == BoostType::SellReward) _rewardMultiplier = state ? kBoostedMultiplier : 1;
}

OffloadController* SellTrigger::OffloaderOf(engine::Collider& collider) {
    engine::Node& node = collider.GetNode();
    if (OffloadController* carrier = node.GetComponent<OffloadController>()) return carrier;
    return node.GetComponentInParent<OffloadController>();
}

void SellTrigger::OnTriggerEnter(engine::Collider& other) {
    if (OffloadController* carrier = OffloaderOf(other)) CarrierEntered(*carrier);
}

void SellTrigger::OnTriggerExit(engine::Collider& other) {
    if (OffloadController* carrier = OffloaderOf(other)) CarrierLeft(*carrier);
}

SellTrigger::Entry* SellTrigger::Find(const OffloadController& carrier) {
    for (Entry& entry : _sellingCors)
        if (entry.carrier.Get() == &carrier) return &entry;
    return nullptr;
}

const SellTrigger::Entry* SellTrigger::Find(const OffloadController& carrier) const {
    for (const Entry& entry : _sellingCors)
        if (entry.carrier.Get() == &carrier) return &entry;
    return nullptr;
}

bool SellTrigger::IsSelling(const OffloadController& carrier) const {
    const Entry* entry = Find(carrier);
    return entry && entry->routine && GetScene().GetEngine().Routines().IsRunning(entry->routine);
}

// A carrier has one selling routine: one left running beside a new one would keep selling
// from a carrier that has walked away.
void SellTrigger::CarrierEntered(OffloadController& carrier) {
    if (!IsActiveAndEnabled()) return;
    Entry* entry = Find(carrier);
    if (!entry) {
        std::erase_if(_sellingCors, [](const Entry& e) { return !e.carrier; });
        entry = &_sellingCors.emplace_back(Entry{&carrier, {}, 0});
    }
    ++entry->colliders;
    if (entry->routine) StopRoutine(entry->routine);
    entry->routine = {};
    const engine::RoutineHandle routine = StartRoutine(StartSelling(&carrier));
    if ((entry = Find(carrier)) && GetScene().GetEngine().Routines().IsRunning(routine))
        entry->routine = routine;
}

void SellTrigger::CarrierLeft(OffloadController& carrier) {
    Entry* entry = Find(carrier);
    if (!entry || --entry->colliders > 0) return;
    if (entry->routine) StopRoutine(entry->routine);
    _sellingCors.erase(_sellingCors.begin() + (entry - _sellingCors.data()));
}

engine::Routine SellTrigger::StartSelling(engine::Weak<OffloadController> carrier) {
    AnalyticsManager::LogEvent(AnalyticsEnum::Resource_sell,
                               "lvl" + std::to_string(DataController::Level()));
    while (true) {
        co_await engine::WaitRealSeconds{_sellingTime};
        OffloadController* seller = carrier.Get();
        if (!seller) co_return;
        Part* part = nullptr;
        if (!seller->TryOffloadPart(part) || !part) break;
        Sell(*part);
    }
    if (Entry* entry = Find(*carrier.Get())) entry->routine = {};
    Bus().Broadcast(MessagesKeys::SHOW_SELL_INTER);
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::SellReward);
}

void SellTrigger::Sell(Part& part) {
    const int value = part.cost * _rewardMultiplier;
    engine::Node& node = part.GetNode();
    node.SetParent(nullptr, true);
    engine::tween::Kill(node);
    if (_sellPoint) {
        engine::tween::Move(node, _sellPoint->Position(), kPartFlightSeconds);
        Part* sold = &part;
        engine::tween::RotateQuaternion(node, _sellPoint->Rotation(), kPartFlightSeconds)
            .OnComplete([sold] {
                if (PartsPoolController* pool = PartsPoolController::Instance())
                    pool->ReturnToPool(*sold);
            });
    } else if (PartsPoolController* pool = PartsPoolController::Instance()) {
        pool->ReturnToPool(part);
    }
    const engine::Vec3 at = GetNode().Position();
    LaunchDollarsSplit(&GetNode(), at, value, kBundlesPerPart);
    if (WorldCanvasController* labels = WorldCanvasController::Instance())
        labels->LaunchCanvas(at + engine::Vec3{0, 2.0f, 0}, value);
}

}  // namespace game

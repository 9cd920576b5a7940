/*
 * Sells the parts of a carrier standing in the zone, one at a time, and pays for each with thrown
 * bundles and a floating label. Entering starts one routine per carrier, and that routine takes a
 * part, calls Sell and waits again until nothing is left to take. The booster event changes a
 * multiplier shared by all sales.
 */
#include "game/economy/sell_trigger.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "game/core/bus.h"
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

void SellTrigger::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                      &SellTrigger::OnBoosterStateChanged);
}

void SellTrigger::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                         &SellTrigger::OnBoosterStateChanged);
    StopAllRoutines();
    // Cleared along with the routines; a carrier still recorded as inside could not start selling
    // after the zone is enabled again.
    _sellingCors.Clear();
}

void SellTrigger::OnBoosterStateChanged(BoostType type, bool state) {
    // Read anew for each part, so a booster switched during a sale counts from the next part on.
    if (type == BoostType::SellReward) _rewardMultiplier = state ? kBoostedMultiplier : 1;
}

void SellTrigger::OnTriggerEnter(engine::Collider& other) {
    OffloadController* carrier = Zone::CarrierOf(other);
    if (!carrier || !IsActiveAndEnabled()) return;
    // Another collider of a carrier already inside starts nothing: it would sell again to an
    // empty carrier and offer the interstitial twice.
    if (_sellingCors.Enter(*carrier)) _sellingCors.Start(*carrier, StartSelling(carrier));
}

void SellTrigger::OnTriggerExit(engine::Collider& other) {
    if (OffloadController* carrier = Zone::CarrierOf(other)) _sellingCors.Leave(*carrier);
}

engine::Routine SellTrigger::StartSelling(engine::Weak<OffloadController> carrier) {
    AnalyticsManager::LogEvent(AnalyticsEnum::Resource_sell,
                               "lvl" + std::to_string(DataController::Level()));
    while (true) {
        // The wait comes before every sale, the first included, and runs on real time rather than
        // game time.
        co_await engine::WaitRealSeconds{_sellingTime};
        OffloadController* seller = carrier.Get();
        // The carrier may have been destroyed during the wait. The routine then ends without the
        // broadcasts below.
        if (!seller) co_return;
        Part* part = nullptr;
        if (!seller->TryOffloadPart(part) || !part) break;
        Sell(*part);
    }
    // Reached only when the carrier has no part left to give, so the interstitial and booster
    // offers follow a sale that ran out.
    _sellingCors.Ended(carrier);
    Bus().Broadcast(MessagesKeys::SHOW_SELL_INTER);
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::SellReward);
}

void SellTrigger::Sell(Part& part) {
    const int value = part.cost * _rewardMultiplier;
    engine::Node& node = part.GetNode();
    // Detached with its world pose kept, so the part no longer moves with the carrier while it
    // flies.
    node.SetParent(nullptr, true);
    // Tweens left from carrying would pull against the flight started below.
    engine::tween::Kill(node);
    if (_sellPoint) {
        engine::tween::Move(node, _sellPoint->Position(), kPartFlightSeconds);
        Part* sold = &part;
        // The turn lasts as long as the move, so its completion also marks the end of the flight;
        // returning the part sooner would free it for reuse in mid-air.
        engine::tween::RotateQuaternion(node, _sellPoint->Rotation(), kPartFlightSeconds)
            .OnComplete([sold] {
                if (PartsPoolController* pool = PartsPoolController::Instance())
                    pool->ReturnToPool(*sold);
            });
    } else if (PartsPoolController* pool = PartsPoolController::Instance()) {
        pool->ReturnToPool(part);
    }
    const engine::Vec3 at = GetNode().Position();
    // Payment does not wait for the part to land. The split keeps the bundles' sum equal to the
    // value shown on the label.
    LaunchDollarsSplit(&GetNode(), at, value, kBundlesPerPart);
    if (WorldCanvasController* labels = WorldCanvasController::Instance())
        labels->LaunchCanvas(at + engine::Vec3{0, 2.0f, 0}, value);
}

}  // namespace game

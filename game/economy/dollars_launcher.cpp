/*
 * Throws pooled dollar bundles whenever LAUNCH_DOLLARS is broadcast, and offers a free function
 * that splits a sum into such broadcasts. The two halves meet only on the event bus, so the
 * splitter needs no launcher at hand, and it is the enabled launcher that listens.
 */
#include "game/economy/dollars_launcher.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/economy/dollars_bundle.h"
#include "game/economy/dollars_pool_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DollarsLauncher)

void DollarsLauncher::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::LAUNCH_DOLLARS, this,
                                             &DollarsLauncher::LaunchDollars);
}

void DollarsLauncher::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::LAUNCH_DOLLARS, this,
                                                &DollarsLauncher::LaunchDollars);
}

void DollarsLauncher::LaunchDollars(engine::Node* parent, engine::Vec3 from, int count,
                                    int currencyPerDollar) {
    DollarsPoolController* pool = DollarsPoolController::Instance();
    if (!pool) return;
    for (int i = 0; i < count; ++i) {
        DollarsBundle* bundle = pool->GetPoolObject();
        // Bundles already thrown in this loop stay thrown; only the rest of the count is dropped.
        if (!bundle) return;
        engine::Node& node = bundle->GetNode();
        node.SetActive(true);
        node.SetParent(parent, true);
        // Placed after the parent is set, so the parent's own transform has no say in where the
        // throw starts.
        node.SetPosition({from.x, kLaunchHeight, from.z});
        bundle->Launch(currencyPerDollar);
    }
}

void DollarsLauncher::TestLaunch() {
    LaunchDollars(nullptr, {}, 5, 50);
}

void LaunchDollarsSplit(engine::Node* parent, engine::Vec3 from, int total, int count) {
    if (count <= 0 || total < 0) return;
    // 103 in 5 bundles gives each = 20 and richer = 3: three bundles of 21 and two of 20, 103
    // again.
    const int each = total / count;
    const int richer = total % count;
    auto& bus = engine::EventBus::Instance();
    if (richer > 0) bus.Broadcast(MessagesKeys::LAUNCH_DOLLARS, parent, from, richer, each + 1);
    // With a total below the count, such as 3 in 5, these are bundles worth 0, still thrown so
    // that the count holds.
    if (count > richer)
        bus.Broadcast(MessagesKeys::LAUNCH_DOLLARS, parent, from, count - richer, each);
}

}  // namespace game

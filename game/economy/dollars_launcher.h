#pragma once
// Turns LAUNCH_DOLLARS (parent, start position, bundle count, value per bundle) into bundles
// thrown from the pool: each is hung under the parent (hidden with it), put at the start's x
// and z half a unit above the ground, and launched.

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game {

class DollarsLauncher final : public engine::Component {
    ENGINE_COMPONENT(DollarsLauncher)
public:
    static constexpr float kLaunchHeight = 0.5f;

    void LaunchDollars(engine::Node* parent, engine::Vec3 from, int count, int currencyPerDollar);
    // Debugging: five bundles of 50 at the world origin, under no parent.
    void TestLaunch();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Pays `total` in `count` bundles through LAUNCH_DOLLARS, losing nothing to the division: the
// first total % count bundles are worth one more.
void LaunchDollarsSplit(engine::Node* parent, engine::Vec3 from, int total, int count);

}  // namespace game

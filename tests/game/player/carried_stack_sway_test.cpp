// The carried stack tips against the carrier's acceleration, settles back at rest when he
// stands, and is left alone once it rides elsewhere (the cart).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "game/player/carried_stack_sway.h"
#include "tests/support/test_world.h"

namespace {

class CarriedStackSwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Carrier", "components": [{"type": "CarriedStackSway", "_stack": "Carrier/Stack"}],
             "children": [{"name": "Stack", "position": [0, 0.75, -0.3], "rotation": [0, 180, 0]}]},
            {"name": "Cart"}]})");
        carrier = world.Scene().Find("Carrier");
        stack = world.Scene().Find("Carrier/Stack");
        sway = carrier->GetComponent<game::CarriedStackSway>();
        rest = stack->LocalRotation();
        world.Step();
    }
    // Walks the carrier along +z (his forward) at `speed` m/s for `frames` frames.
    void Walk(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            carrier->SetPosition(carrier->Position() + engine::Vec3{0, 0, speed / 60.0f});
            world.Step();
        }
    }
    float AngleFromRest() const {
        const engine::Quat q = stack->LocalRotation();
        const float dot = std::fabs(q.x * rest.x + q.y * rest.y + q.z * rest.z + q.w * rest.w);
        return 2 * std::acos(std::min(1.0f, dot)) / engine::kDeg2Rad;
    }

    testing_support::TestWorld world;
    engine::Node* carrier = nullptr;
    engine::Node* stack = nullptr;
    game::CarriedStackSway* sway = nullptr;
    engine::Quat rest;
};

TEST_F(CarriedStackSwayTest, TipsBackWhenSettingOffForwardWhenStoppingAndSettlesAtRest) {
    // The furthest the stack tips within a few frames of walking at `speed`.
    const auto peak = [&](float speed) {
        float most = 0;
        for (int i = 0; i < 12; ++i) {
            Walk(speed, 1);
            if (std::fabs(sway->Tilt().x) > std::fabs(most)) most = sway->Tilt().x;
        }
        return most;
    };
    Walk(1, 2);
    EXPECT_LT(peak(5), -1) << "a sharp start: the top lags behind";
    Walk(5, 60);
    EXPECT_GT(peak(0), 1) << "a sharp stop: the top runs on";
    Walk(0, 180);
    EXPECT_LT(AngleFromRest(), 0.05f);
}

TEST_F(CarriedStackSwayTest, AStackInTheCartIsLeftAsTheCartHasIt) {
    Walk(5, 10);
    stack->SetParent(world.Scene().Find("Cart"), false);
    const engine::Quat inCart = engine::Quat::Euler({0, 90, 0});
    stack->SetLocalRotation(inCart);
    Walk(0, 3);
    Walk(5, 10);
    const engine::Quat now = stack->LocalRotation();
    EXPECT_NEAR(now.y, inCart.y, 1e-5);
    EXPECT_NEAR(now.w, inCart.w, 1e-5);
}

}  // namespace

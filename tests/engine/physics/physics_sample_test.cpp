/*
 * Runs the physics scene with a probe added to its catch zone, then judges the result from the
 * calls the probe wrote down and from where the balls and crates ended up.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_probes.h"
#include "tests/support/test_world.h"

namespace {

using physics_test::NodeAt;

// The sample that `brickhaul --headless --scene physics` runs: balls roll down a ramp into a
// catch zone while a stack of crates stands.
TEST(PhysicsSampleTest, BallsRollIntoTheCatchZoneAndTheStackStands) {
    testing_support::TestWorld world;
    ASSERT_EQ(world.Load("physics"), "");
    // The log is shared by all probes, so it is emptied before the one on the catch zone starts to
    // write.
    physics_test::TakeHeard();
    NodeAt(world, "CatchZone").AddComponent<physics_test::PhysicsProbe>();
    world.AdvanceGame(5);

    int entered = 0;
    for (const std::string& line : physics_test::TakeHeard())
        if (line.starts_with("CatchZone:enter:Ball")) ++entered;
    EXPECT_EQ(entered, 3) << "every ball reached the zone";
    for (const char* ball : {"Balls/Ball0", "Balls/Ball1", "Balls/Ball2"}) {
        const engine::Vec3 p = NodeAt(world, ball).Position();
        EXPECT_GT(p.x, 1.0f) << ball << " rolled off the ramp's low end";
        EXPECT_LT(p.x, 10.0f) << ball << " stayed inside the walls";
        EXPECT_NEAR(p.y, 0.25f, 0.05f) << ball << " rests on the ground";
    }
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 p = NodeAt(world, "Stack/Crate" + std::to_string(i)).Position();
        // Crate centres are stacked 1 apart from y = 0.5, so i = 2 is expected at y = 2.5.
        EXPECT_TRUE(NearlyEqual(p, {3, 0.5f + static_cast<float>(i), -3}, 0.05f)) << i;
    }
}

}  // namespace

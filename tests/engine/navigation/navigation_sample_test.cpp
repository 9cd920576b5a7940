/*
 * Loads the navigation sample, steps it 300 times and checks after each step that no walker's
 * position lies in one of four blocked footprints. At the end each walker must have counted a
 * visit and be at standing height, so walkers that merely stay put do not pass.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_patrol.h"
#include "tests/support/test_world.h"

namespace {

// The sample that `brickhaul --headless --scene navigation` runs: four walkers patrol a yard
// round walls, crates and a machine cut out of the mesh.
TEST(NavigationSampleTest, WalkersPatrolWithoutEnteringWallsOrTheMachine) {
    testing_support::TestWorld world;
    ASSERT_EQ(world.Load("navigation"), "");
    // Throws on a missing walker because it returns a reference, which leaves no null to test for.
    auto walker = [&world](int i) -> engine::Node& {
        engine::Node* node = world.Scene().Find("Walkers/Walker" + std::to_string(i));
        if (!node || !node->GetComponent<engine::NavMeshPatrol>())
            throw std::runtime_error("no patrolling walker " + std::to_string(i));
        return *node;
    };
    struct Box {
        engine::Vec3 centre, half;
    };
    // Only x and z are compared, so the y values are left at 0. The first box covers x from -6 to
    // 6 and z from -0.5 to 0.5.
    const Box blocked[] = {{{0, 0, 0}, {6, 0, 0.5f}},
                           {{-7, 0, 7}, {0.5f, 0, 4}},
                           {{7, 0, -6}, {1.5f, 0, 1.5f}},
                           {{7, 0, 7}, {1.5f, 0, 1.5f}}};
    for (int frame = 0; frame < 5 * 60; ++frame) {
        world.Step();
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 p = walker(i).Position();
            for (const Box& b : blocked)
                ASSERT_FALSE(std::fabs(p.x - b.centre.x) < b.half.x &&
                             std::fabs(p.z - b.centre.z) < b.half.z)
                    << "Walker" << i << " inside a blocked box at frame " << frame;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const engine::NavMeshPatrol* patrol = walker(i).GetComponent<engine::NavMeshPatrol>();
        ASSERT_TRUE(patrol);
        EXPECT_GE(patrol->Visits(), 1) << i;
        EXPECT_NEAR(walker(i).Position().y, 0.9f, 0.15f) << i << " stands on the floor";
    }
}

}  // namespace

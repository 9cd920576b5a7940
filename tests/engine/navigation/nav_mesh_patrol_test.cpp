/*
 * Runs one walker through a patrol in a scene given as text, and checks how many visits are
 * counted, when the first one falls and where the walk ends. The floor reaches to z = 10, so the
 * middle waypoint at z = 80 has no mesh near it and must not count as a visit.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_patrol.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

// Round a floor through A, a waypoint far off the mesh, and B, once.
TEST(NavMeshPatrolTest, VisitsReachableWaypointsInOrderAndSkipsTheRest) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [20, 1, 20]}, {"type": "NavMeshSurface"}]},
        {"name": "A", "position": [6, 0, 0]},
        {"name": "Nowhere", "position": [0, 0, 80]},
        {"name": "B", "position": [6, 0, 6]},
        {"name": "Walker", "position": [-6, 0, 0], "components": [
            {"type": "NavMeshAgent", "_speed": 5},
            {"type": "NavMeshPatrol", "_waypoints": ["/A", "/Nowhere", "/B"], "_loop": false,
             "_pause": 0}]}]})");
    engine::Node* walker = world.Scene().Find("Walker");
    ASSERT_TRUE(walker);
    auto* patrol = walker->GetComponent<engine::NavMeshPatrol>();
    ASSERT_TRUE(patrol);

    double reachedA = -1;
    // Stops at the second visit or after 600 steps, so a stuck walker fails the count below
    // instead of hanging the test.
    for (int frame = 0; frame < 60 * 10 && patrol->Visits() < 2; ++frame) {
        world.Step();
        if (reachedA < 0 && patrol->Visits() == 1) reachedA = engine::Time::GameTime();
    }
    EXPECT_EQ(patrol->Visits(), 2);
    // At full speed the 12 m take 2.4 s. The bound also fails when A was never counted, since
    // reachedA is then still -1.
    EXPECT_GT(reachedA, 2.0) << "12 m at 5 m/s, with acceleration";
    EXPECT_LT(Distance(walker->Position(), {6, 0, 6}), 0.3f) << "ends at B";
    world.AdvanceGame(2);
    EXPECT_EQ(patrol->Visits(), 2) << "no loop";
}

}  // namespace

/*
 * Builds navigation meshes from small text scenes and checks them through the static path and
 * nearest-point queries. The stage's surface leaves building to the test, so a scene can be
 * changed before a build or between two of them. The usual probe is a path from z = -6 to z = 6
 * over the middle of the floor: 12 m when nothing is cut out, more than 15 m when it has to go
 * round.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavMesh;
using engine::NavMeshPathStatus;
using engine::Vec3;

// Adds up the straight legs between neighbouring corners. Counting from 1 gives 0 for an empty or
// one-corner path and keeps i - 1 from wrapping.
float PathLength(const std::vector<Vec3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

// A 30 × 30 m floor with something 10 m wide across the middle (z = 0), built on request.
std::string Stage(const std::string& blocker) {
    // The blocker becomes a sibling of the floor under the surface's node. Its comma is added only
    // when there is a blocker, as a trailing comma would not be valid JSON.
    return R"({"name": "t", "nodes": [
        {"name": "Level", "components": [{"type": "NavMeshSurface", "_buildOnStart": false}],
         "children": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "_size": [30, 1, 30]}]})" +
           (blocker.empty() ? "" : "," + blocker) + "]}]}";
}

// Throws when the node or its component is absent: ASSERT macros need a function returning void,
// and googletest reports the exception as a failure of the running test.
engine::NavMeshSurface& Surface(testing_support::TestWorld& world) {
    engine::Node* level = world.Scene().Find("Level");
    if (!level || !level->GetComponent<engine::NavMeshSurface>())
        throw std::runtime_error("no surface");
    return *level->GetComponent<engine::NavMeshSurface>();
}

// One thing laid across the middle: its node as JSON text, empty for a bare floor, and whether a
// path must go round it.
struct BlockerCase {
    const char* name;
    const char* blocker;
    bool blocks;
};

// googletest makes a new fixture for each case, so each one loads into its own world.
class NavMeshBlockerTest : public ::testing::TestWithParam<BlockerCase> {
protected:
    testing_support::TestWorld world;
};

TEST_P(NavMeshBlockerTest, PathsGoAroundWhatIsCutOut) {
    world.LoadText(Stage(GetParam().blocker));
    ASSERT_TRUE(Surface(world).Build());
    std::vector<Vec3> corners;
    // The path is complete in the blocked cases too: the floor spans x = -15 to 15 and a blocker
    // -5 to 5, which leaves 10 m free on either side.
    ASSERT_EQ(NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, corners),
              NavMeshPathStatus::PathComplete);
    // Must stop the test here, as front() and back() are undefined on an empty vector.
    ASSERT_GE(corners.size(), 2u);
    EXPECT_TRUE(NearlyEqual(corners.front(), {0, 0, -6}, 0.2f));
    EXPECT_TRUE(NearlyEqual(corners.back(), {0, 0, 6}, 0.2f));
    if (GetParam().blocks) {
        // Even hugging the corners at x = 5, z = -0.5 and 0.5, the way is 7.43 + 1 + 7.43 = 15.87
        // m, so 15 separates it clearly from the straight 12.
        EXPECT_GT(PathLength(corners), 15.0f) << "round the end of the blocker";
        float widest = 0;
        // The absolute value lets the path take either end, since both ways round are equally
        // long.
        for (Vec3 c : corners) widest = std::max(widest, std::fabs(c.x));
        EXPECT_GT(widest, 5.0f);
    } else {
        EXPECT_NEAR(PathLength(corners), 12.0f, 0.1f) << "straight across";
    }
}

// Each blocker covers the same strip, 10 m in x by 1 m in z, so the cases differ in what makes it
// count. The turned obstacle is 10 m long in z until its 90 degrees about y lay it along x. The
// mat is only 4 cm high, which puts its not-walkable mark to the test rather than its height. The
// two hedges have no collider and differ only in the modifier that includes renderers.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBlockerTest,
    ::testing::Values(BlockerCase{"Nothing", "", false},
                      BlockerCase{"ColliderWall",
                                  R"({"name": "Wall", "position": [0, 1, 0], "components": [
                        {"type": "BoxCollider", "_size": [10, 2, 1]}]})",
                                  true},
                      BlockerCase{"Obstacle",
                                  R"({"name": "Machine", "position": [0, 1, 0], "components": [
                        {"type": "NavMeshObstacle", "_size": [10, 2, 1]}]})",
                                  true},
                      BlockerCase{
                          "TurnedObstacle",
                          R"({"name": "Machine", "position": [0, 1, 0], "rotation": [0, 90, 0],
                        "components": [{"type": "NavMeshObstacle", "_size": [1, 2, 10]}]})",
                          true},
                      BlockerCase{"NotWalkableMat",
                                  R"({"name": "Mat", "position": [0, 0.02, 0], "components": [
                        {"type": "BoxCollider", "_size": [10, 0.04, 1]},
                        {"type": "NavMeshModifier", "_notWalkable": true}]})",
                                  true},
                      BlockerCase{"IncludedRendererWall",
                                  R"({"name": "Hedge", "position": [0, 1, 0], "scale": [10, 2, 1],
                        "components": [{"type": "MeshRenderer", "_mesh": "Box"},
                                       {"type": "NavMeshModifier", "_includeRenderers": true}]})",
                                  true},
                      BlockerCase{"RendererWallNotIncluded",
                                  R"({"name": "Hedge", "position": [0, 1, 0], "scale": [10, 2, 1],
                        "components": [{"type": "MeshRenderer", "_mesh": "Box"}]})",
                                  false},
                      BlockerCase{"IgnoredWall",
                                  R"({"name": "Wall", "position": [0, 1, 0], "components": [
                        {"type": "BoxCollider", "_size": [10, 2, 1]},
                        {"type": "NavMeshModifier", "_ignoreFromBuild": true}]})",
                                  false},
                      BlockerCase{"TriggerZone",
                                  R"({"name": "Zone", "position": [0, 1, 0], "components": [
                        {"type": "BoxCollider", "_size": [10, 2, 1], "_isTrigger": true}]})",
                                  false},
                      BlockerCase{"MovingCrate",
                                  R"({"name": "Crate", "position": [0, 1, 0], "components": [
                        {"type": "BoxCollider", "_size": [10, 2, 1]},
                        {"type": "Rigidbody", "_isKinematic": true}]})",
                                  false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NavMeshTest, BuildingOnRequestTakesInWhatChangedSince) {
    testing_support::TestWorld world;
    world.LoadText(Stage(""));
    ASSERT_TRUE(Surface(world).Build());
    std::vector<Vec3> corners;
    NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, corners);
    EXPECT_NEAR(PathLength(corners), 12.0f, 0.1f);

    // Made under Level, where Stage puts its blockers, and with the size of the wall in the cases
    // above.
    engine::Node* wall = world.Scene().CreateNode("Wall", world.Scene().Find("Level"));
    wall->SetPosition({0, 1, 0});
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 2, 1});
    // The same vector is passed again without being cleared. The 12 m expected below hold only if
    // the call replaces the old corners, as added ones would lengthen the sum.
    NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, corners);
    EXPECT_NEAR(PathLength(corners), 12.0f, 0.1f) << "the mesh is as it was built";
    ASSERT_TRUE(Surface(world).Build());
    NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, corners);
    EXPECT_GT(PathLength(corners), 15.0f);
}

TEST(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    testing_support::TestWorld world;
    world.LoadText(Stage(R"({"name": "Wall", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "_size": [10, 2, 1]}]})"));
    // Neither call names a world, so this also shows that no mesh of an earlier test is left. A
    // sample without a mesh gives an empty result.
    EXPECT_FALSE(NavMesh::Exists());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5));
    ASSERT_TRUE(Surface(world).Build());
    EXPECT_TRUE(NavMesh::Exists());

    // The point hangs 1 m above the floor, within the 2 m searched, and must come down to y = 0.
    const auto onFloor = NavMesh::SamplePosition({3, 1, 8}, 2);
    ASSERT_TRUE(onFloor);
    EXPECT_TRUE(NearlyEqual(*onFloor, {3, 0, 8}, 0.15f));
    // Inside the wall: the nearest point lies outside it, kept off by the agent radius.
    const auto besideWall = NavMesh::SamplePosition({2, 0, 0}, 3);
    ASSERT_TRUE(besideWall);
    // The wall's faces are at z = -0.5 and 0.5, so this asks for 0.4 m of clearance on whichever
    // side was chosen.
    EXPECT_GT(std::fabs(besideWall->z), 0.9f);
    // The floor ends at z = 15, 25 m short of this point, against a search distance of 2.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, 2)) << "too far from the floor";
}

TEST(NavMeshTest, NothingToWalkOnIsAnErrorAndKeepsTheOldMesh) {
    testing_support::TestWorld world;
    // Announced up front, because the second build is meant to report an error.
    world.ExpectErrors();
    world.LoadText(Stage(""));
    ASSERT_TRUE(Surface(world).Build());
    // The floor's collider is the only geometry on this stage, so hiding it leaves the surface
    // nothing to build from.
    world.Scene().Find("Level/Floor")->SetActive(false);
    EXPECT_FALSE(Surface(world).Build());
    // Guards the reads of the first error below; the message must name the surface's node as well
    // as the cause.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("Level"), std::string::npos) << world.Errors()[0];
    EXPECT_NE(world.Errors()[0].find("no static geometry"), std::string::npos) << world.Errors()[0];
    // The mesh of the first build is still in place: a failed build must not take it away.
    EXPECT_TRUE(NavMesh::Exists());
}

}  // namespace

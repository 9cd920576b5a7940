// The author's navigation bake: what it shows for the bake is walked round afterwards, and the
// scene is left as it was found; a plain bake takes the scene as it stands.

#include "game/mechanics/navigation_surface_baker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/node.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavMesh;
using engine::Vec3;

// A 30 × 30 m floor and a wall 20 m wide across its middle, hidden as a stage not played yet.
constexpr const char* kLevel = R"({"name": "t", "nodes": [
    {"name": "Level", "components": [
        {"type": "NavMeshSurface", "_buildOnStart": false},
        {"type": "NavigationSurfaceBaker", "_surface": "Level", "_enableObjects": ["Level/Wall"]}],
     "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [30, 1, 30]}]},
        {"name": "Wall", "active": false, "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [20, 2, 1]}]}]}]})";

float PathLength(Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    if (NavMesh::CalculatePath(from, to, corners) != engine::NavMeshPathStatus::PathComplete)
        return -1;
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

TEST(NavigationSurfaceBaker, BakesWhatItShowsAndPutsTheSceneBack) {
    struct Case {
        const char* what;
        bool all;
        bool aroundTheWall;
    };
    for (const Case c : {Case{"a bake of everything", true, true},
                         Case{"a bake of the scene as it stands", false, false}}) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        world.LoadText(kLevel);
        world.Step();
        auto& baker = *world.Scene().Find("Level")->GetComponent<game::NavigationSurfaceBaker>();
        ASSERT_TRUE(c.all ? baker.BakeAll() : baker.SimpleBake());
        EXPECT_FALSE(world.Scene().Find("Level/Wall")->ActiveSelf()) << "hidden again";
        const float length = PathLength({0, 0, -6}, {0, 0, 6});
        ASSERT_GT(length, 0.0f);
        EXPECT_EQ(length > 15.0f, c.aroundTheWall) << length;
    }
}

}  // namespace

#include "engine/navigation/nav_mesh_build_cache.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::NavMeshBuildInput;
using engine::Vec3;

// A 20 × 20 m floor with a 4 m square cut out of its middle.
NavMeshBuildInput Floor() {
    NavMeshBuildInput input;
    input.vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    input.triangles = {0, 1, 2, 0, 2, 3};
    input.mayWalk = {true, true};
    NavMeshBuildInput::Obstacle box;
    box.footprint = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    box.minY = 0;
    box.maxY = 1;
    input.obstacles.push_back(box);
    return input;
}

// Each change must give the mesh Recast builds for the changed input, not the one remembered.
TEST(NavMeshBuildCache, GivesTheMeshOfTheInputItIsGiven) {
    const engine::NavMeshBuildSettings settings;
    const struct {
        const char* what;
        std::function<void(NavMeshBuildInput&, engine::NavMeshBuildSettings&)> change;
    } cases[] = {
        {"nothing", [](NavMeshBuildInput&, engine::NavMeshBuildSettings&) {}},
        {"a corner moved",
         [](NavMeshBuildInput& in, auto&) {
             in.vertices[2] = {14, 0, 10};
         }},
        {"the obstacle moved",
         [](NavMeshBuildInput& in, auto&) { in.obstacles[0].footprint[1].x = 5; }},
        {"the obstacle gone", [](NavMeshBuildInput& in, auto&) { in.obstacles.clear(); }},
        {"a triangle not walkable", [](NavMeshBuildInput& in, auto&) { in.mayWalk[1] = false; }},
        {"a wider agent", [](NavMeshBuildInput&, auto& s) { s.agentRadius = 1.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavMeshBuildCache cache;
        const engine::NavMeshBuildResult first = cache.Build(Floor(), settings);
        ASSERT_TRUE(first.error.empty()) << first.error;
        NavMeshBuildInput changed = Floor();
        engine::NavMeshBuildSettings changedSettings = settings;
        c.change(changed, changedSettings);
        const engine::NavMeshBuildResult fresh = engine::BuildNavMesh(changed, changedSettings);
        const engine::NavMeshBuildResult again = cache.Build(changed, changedSettings);
        EXPECT_EQ(again.data, fresh.data);
        EXPECT_EQ(again.polygons, fresh.polygons);
        EXPECT_EQ(again.error, fresh.error);
    }
}

// Recast fails the same way on the same input, and the failure is reported each time.
TEST(NavMeshBuildCache, RepeatsAFailure) {
    engine::NavMeshBuildCache cache;
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(cache.Build(NavMeshBuildInput{}, {}).error.empty()) << "build " << i;
}

}  // namespace

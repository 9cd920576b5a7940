/*
 * Puts the floor, buildings, fences and machines under one level node and returns that node's
 * surface with the mesh not yet built, which is left to the caller.
 */
#include "bench/engine/navigation/bench_stage.h"

#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/primitive_colliders.h"

namespace nav_bench {

engine::NavMeshSurface& BuildStage(engine::Scene& scene) {
    engine::Node* level = scene.CreateNode("Level");
    auto* surface = level->AddComponent<engine::NavMeshSurface>();
    auto box = [&](engine::Vec3 position, engine::Vec3 size, float yaw) {
        engine::Node* node = scene.CreateNode("Block", level);
        node->SetPosition(position);
        node->SetEulerAngles({0, yaw, 0});
        node->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    // One metre thick and centred at -0.5, so the top of the floor is at height 0.
    box({0, -0.5f, 0}, {60, 1, 60}, 0);
    // Buildings on a grid, every other one turned.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            box({-21.0f + 14.0f * static_cast<float>(i), 1.5f,
                 -21.0f + 14.0f * static_cast<float>(j)},
                {5, 3, 4}, (i + j) % 2 ? 30.0f : 0.0f);
    // Fences between the rows.
    for (int k = 0; k < 3; ++k)
        box({-7.0f + 7.0f * static_cast<float>(k), 0.5f, 14}, {4, 1, 0.2f}, 0);
    // Machines bots keep clear of.
    for (int k = 0; k < 5; ++k) {
        engine::Node* node = scene.CreateNode("Machine", level);
        // Five machines at x -24 to 24 in steps of 12, on the line z 0 midway between the building
        // rows at -7 and 7.
        node->SetPosition({-24.0f + 12.0f * static_cast<float>(k), 1, 0});
        node->AddComponent<engine::NavMeshObstacle>()->SetSize({3, 2, 3});
    }
    return *surface;
}

}  // namespace nav_bench

#pragma once
// Paths for the pilot across the ground: a grid search around the solid things in the way
// (their boxes grown by the player's girth), from where the player stands to any free spot
// within reach of the target.

#include <vector>

#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

inline constexpr float kPathCell = 0.2f;

// The ground-level boxes of the solid colliders in the scene that a walker on the ground meets,
// leaving out those that move with `walker` (its own body).
std::vector<engine::Bounds> WalkObstacles(engine::Scene& scene, const engine::Node& walker);

// Points to walk through, the last within `reach` of `to`; empty when no way is found (or none
// is needed: `from` is within reach already). `girth` grows every obstacle on all sides.
std::vector<engine::Vec3> PlanPath(engine::Vec3 from, engine::Vec3 to, float reach,
                                   const std::vector<engine::Bounds>& obstacles, float girth);

}  // namespace game

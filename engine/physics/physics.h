#pragma once
// Queries on the physics world of the current engine.
//
//   if (auto hit = Physics::Raycast(origin, forward, 5.0f, 1 << kFireLayer, true))
//       if (hit->collider == _targetCollider) ...
//
// A layer mask selects node layers: bit i stands for Node::Layer() == i. Queries see every
// collider enabled so far, at its node's current pose.

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for level geometry
    Vec3 point;
    Vec3 normal;  // the surface normal at the point, facing the ray
    float distance = 0;

    Node& GetNode() const;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray meets within maxDistance. A ray starting inside a shape does
    // not hit that shape. Triggers are skipped unless hitTriggers.
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kInfinity,
                                             int layerMask = kAllLayers, bool hitTriggers = false);
    // Every collider the ray meets (each once, at its nearest hit), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kAllLayers, bool hitTriggers = false);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
};

}  // namespace engine

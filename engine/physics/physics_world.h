#pragma once
// The physics service: a Bullet world stepped on the engine's fixed step. Colliders and rigid
// bodies register themselves while enabled; game code uses those components and the Physics
// queries, not this class. The rules for bodies, pairs and trigger calls are in collider.h.
//
// Each fixed step, after the components' OnFixedStep: bring the world up to date with enabled
// and changed components and with moved nodes; simulate 0.02 s; write dynamic bodies' poses to
// their nodes; deliver trigger and collision calls.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/runtime/service.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public Service {
public:
    // After the navigation service has moved its agents' nodes.
    static constexpr int kOrder = 100;

    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return kOrder; }
    void FixedStep(float dt) override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                      bool hitTriggers);
    void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                    std::vector<RaycastHit>& out);

    // Brings the simulation up to date with components and nodes changed since the last step.
    void SyncTransforms();

    // Component side.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void SettingsChanged(Rigidbody& body);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

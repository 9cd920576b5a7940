#pragma once
// Colliders give a node a physical shape for the physics world (PhysicsWorld, on Bullet).
//
// Bodies. A collider moves with the nearest enabled Rigidbody on its node or an ancestor. Solid
// colliders on the Rigidbody's own node make up that body's shape; every other collider (a
// trigger, or a collider on a child node) follows its node. A collider with no Rigidbody above
// it is level geometry: it blocks dynamic bodies and follows its node if the node is moved.
// The shape uses the node's world scale (a box of `_size` × lossy scale).
//
// Pairs. Two colliders can touch when at least one of them moves with a Rigidbody; two pieces
// of level geometry never pair. Triggers overlap everything else (solid or trigger) without
// pushing; solids collide, and only contacts involving a dynamic body push.
//
// Calls. After every fixed step the physics world calls, on every component of the node of each
// collider of a pair (and of the node of its Rigidbody, when that is another node):
//   OnTriggerEnter(other)   the first step two colliders overlap, one of them a trigger;
//   OnTriggerStay(other)    every later fixed step they still overlap;
//   OnTriggerExit(other)    the first step they no longer do;
//   OnCollisionEnter(c)     the first step two solids touch, one of them on a dynamic body,
//                           with the contact points.
// Exits come before enters within a step, so a carrier moving from one volume to the next
// leaves the first before it enters the second.
//
// Disabling, deactivating and destroying. A collider that stops being enabled (its component
// disabled, its node or an ancestor deactivated, or the collider or its node destroyed) leaves
// every trigger it was in at once: OnTriggerExit reaches both sides from inside the collider's
// OnDisable, before anything is freed, so the survivor sees the other object, its tag and its
// components still valid during the call. Destruction disables first, so a destroyed carrier
// always produces its exits before it goes. A routine started for a carrier on enter and
// stopped on exit therefore never outlives the carrier. Re-enabling the collider while it
// still overlaps produces a fresh enter on the next fixed step.
//
// Changing a shape field, `_isTrigger` or the Rigidbody at run time rebuilds the collider's
// physics object at the next fixed step (or query); pairs it is in carry on without exits.

#include <string_view>

#include "engine/base/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
struct WorldAccess;
}  // namespace physics_detail

// A collider's shape in its node's local space, before the node's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 size = Vec3::One();     // Box
    float radius = 0.5f;         // Sphere, Capsule
    float height = 2.0f;         // Capsule: along local y, caps included
    const Mesh* mesh = nullptr;  // Mesh: the triangles; null while there is nothing to use
    bool convex = false;         // Mesh: use the convex hull of the triangles
};

class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";
    template <class F>
    static void Reflect(F& f) {
        f.Add("_isTrigger", &Collider::_isTrigger, false);
        f.Add("_center", &Collider::_center, Vec3{});
    }

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    virtual ColliderShape Shape() const = 0;
    // World-space box around the shape under the node's current transform.
    Bounds WorldBounds() const;
    // The nearest enabled Rigidbody on this node or an ancestor; null for level geometry.
    Rigidbody* AttachedRigidbody() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Shape setters call this so that the physics world rebuilds the shape.
    void ShapeChanged();

private:
    friend struct physics_detail::WorldAccess;

    bool _isTrigger;
    Vec3 _center;
    PhysicsWorld* world_ = nullptr;  // set while registered
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine

/*
 * Keeps a collider registered with the physics world while it is enabled, and answers where it is.
 * The setters pass real changes to ShapeChanged, which asks the world for a rebuild. WorldBounds
 * works from Shape() and the node's transform alone, so it needs no registration.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// The ends may come in either order; equal ends give the cube around a sphere.
Bounds AroundSegment(Vec3 a, Vec3 b, float radius) {
    const Vec3 r{radius, radius, radius};
    return {Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r,
            Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r};
}

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    if (_center == center) return;
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // While disabled there is no world to tell; OnEnable registers the collider with its current
    // fields.
    if (world_) world_->Rebuild(*this);
}

void Collider::OnEnable() {
    world_ = &Engine::Current().GetService<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    // world_ is cleared before Remove, so a setter called from an exit callback during it asks for
    // no rebuild.
    if (PhysicsWorld* world = std::exchange(world_, nullptr)) world->Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A disabled body doesn't end the search; the walk goes on to the ancestors.
    for (const Node* node = &GetNode(); node; node = node->Parent())
        if (Rigidbody* body = node->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled())
            return body;
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    const ColliderShape shape = Shape();
    const Node& node = GetNode();
    const Mat4& world = node.WorldMatrix();
    const Vec3 scale = node.LossyScale();
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vec3 centre = world.MultiplyPoint(shape.center);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = shape.size * 0.5f;
            return TransformBounds({shape.center - half, shape.center + half}, world);
        }
        case ColliderShape::Kind::Sphere:
            return AroundSegment(centre, centre, shape.radius * std::max({s.x, s.y, s.z}));
        case ColliderShape::Kind::Capsule: {
            const float radius = shape.radius * std::max(s.x, s.z);
            // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give
            // 0.5. A capsule shorter than its caps clamps to 0, as in BuildShape.
            const float half = std::max(shape.height * s.y * 0.5f - radius, 0.0f);
            const Vec3 axis = node.Up() * half;
            return AroundSegment(centre - axis, centre + axis, radius);
        }
        case ColliderShape::Kind::Mesh:
            if (shape.mesh) {
                Bounds local = shape.mesh->bounds;
                local.min += shape.center;
                local.max += shape.center;
                return TransformBounds(local, world);
            }
            // Without a mesh the bounds shrink to a point at the centre.
            return {centre, centre};
    }
    return {centre, centre};
}

}  // namespace engine

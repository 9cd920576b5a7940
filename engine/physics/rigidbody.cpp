/*
 * Holds a body's settings and motion state on the component side. Setting changes are reported to
 * the physics world at once while the body is registered; forces, torques and move targets only
 * collect in fields. Pushes build on each other: AddExplosionForce calls AddForceAtPosition, which
 * calls AddForce, whose instant modes go through ChangeVelocity. OnEnable registers the body, and
 * OnDisable unregisters it and clears its motion.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody)

namespace {

// Each axis is clamped on its own, so a point inside the box comes back unchanged, at distance 0.
Vec3 ClosestPointIn(const Bounds& box, Vec3 p) {
    return {std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y),
            std::clamp(p.z, box.min.z, box.max.z)};
}

}  // namespace

void Rigidbody::OnEnable() {
    world_ = &Engine::Current().GetService<PhysicsWorld>();
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    // world_ is already null while Remove runs, so a setter called during removal no longer
    // reaches the world.
    if (PhysicsWorld* world = std::exchange(world_, nullptr)) world->Remove(*this);
    // A body that comes back starts at rest.
    velocity_ = angularVelocity_ = pendingForce_ = pendingTorque_ = pendingAngularImpulse_ = {};
    velocityChanged_ = false;
    movePosition_.reset();
    moveRotation_.reset();
}

void Rigidbody::SettingsChanged() {
    // While unregistered, the new value just stays in its field.
    if (world_) world_->SettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (kinematic) velocity_ = angularVelocity_ = {};
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    _freezeRotationX = x;
    _freezeRotationY = y;
    _freezeRotationZ = z;
    SettingsChanged();
}

// Replaces both velocities together, so a caller changing one passes the current value of the
// other.
void Rigidbody::ChangeVelocity(Vec3 linear, Vec3 angular) {
    if (_isKinematic) return;
    velocity_ = linear;
    angularVelocity_ = angular;
    velocityChanged_ = true;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    ChangeVelocity(velocity, angularVelocity_);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    ChangeVelocity(velocity_, velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (_isKinematic) return;
    // The floor keeps the division below finite when the mass is zero or negative.
    const float mass = std::max(_mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Stored as a force, so the mass cancels out later: 3 m/s² on 2 kg adds 6.
            pendingForce_ += force * mass;
            break;
        case ForceMode::Impulse:
            // Shows in Velocity() at once: an impulse of 6 on 2 kg adds 3 m/s.
            ChangeVelocity(velocity_ + force / mass, angularVelocity_);
            break;
        case ForceMode::VelocityChange:
            ChangeVelocity(velocity_ + force, angularVelocity_);
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (_isKinematic) return;
    AddForce(force, mode);
    // AddForce has dealt with the linear part; what follows adds only the turning. A push along
    // the arm gives no torque, while arm (1, 0, 0) with force (0, 2, 0) gives (0, 0, 2).
    const Vec3 arm = position - GetNode().Position();
    const float mass = std::max(_mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += Cross(arm, force);
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += Cross(arm, force * mass);
            break;
        case ForceMode::Impulse:
            // Unlike the linear impulse, this one is not turned into velocity here but waits in
            // its own field.
            pendingAngularImpulse_ += Cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            pendingAngularImpulse_ += Cross(arm, force * mass);
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (_isKinematic) return;
    const Vec3 origin = GetNode().Position();
    // The nearest point of the body's solid colliders; the origin when it has none.
    Vec3 nearest = origin;
    float nearestDistance = Distance(origin, centre);
    bool any = false;
    for (const auto& component : GetNode().Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
        const Vec3 p = ClosestPointIn(collider->WorldBounds(), centre);
        // The first solid collider replaces the node's origin even when it is farther from the
        // centre.
        if (const float d = Distance(p, centre); !any || d < nearestDistance) {
            nearest = p;
            nearestDistance = d;
            any = true;
        }
    }
    if (radius > 0 && nearestDistance > radius) return;
    // With radius 10 and the nearest point 4 away, the factor is 0.6. The return above keeps it
    // from going negative.
    const float falloff = radius > 0 ? 1.0f - nearestDistance / radius : 1.0f;
    // The lowered centre affects only the direction, not the falloff: a body at (3, 0, 0), centre
    // at zero and modifier 4 give (3, 4, 0) / 5 = (0.6, 0.8, 0).
    Vec3 direction = Normalize(origin - (centre - Vec3::Up() * upwardsModifier));
    if (direction == Vec3{}) direction = Vec3::Up();
    AddForceAtPosition(direction * (force * falloff), nearest, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    movePosition_ = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    moveRotation_ = Normalize(rotation);
}

}  // namespace engine

#pragma once
// A rigid body: makes its node and its colliders move under physics.
//
// Dynamic (the default): gravity, forces and contacts move it; the physics world writes its pose
// to the node after every fixed step. Game code may set the velocity directly every step (the
// player walks that way) and may place the node; a node moved by code is taken over as is.
// Kinematic: the node drives it; it pushes dynamic bodies but nothing pushes it. MovePosition
// and MoveRotation move it over the next fixed step with the matching velocity, while setting
// the node's pose moves it without one (a teleport).
//
// Forces and velocity changes made between fixed steps act in the next one. The body's centre of
// mass is its node's origin.

#include <optional>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
struct WorldAccess;
}  // namespace physics_detail

enum class ForceMode {
    Force,          // newtons, over one fixed step; scaled by 1 / mass
    Acceleration,   // metres per second², over one fixed step; mass ignored
    Impulse,        // newton-seconds, at once; scaled by 1 / mass
    VelocityChange  // metres per second, at once; mass ignored
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mass", &Rigidbody::_mass, 1.0f);
        f.Add("_drag", &Rigidbody::_drag, 0.0f);
        f.Add("_angularDrag", &Rigidbody::_angularDrag, 0.05f);
        f.Add("_useGravity", &Rigidbody::_useGravity, true);
        f.Add("_isKinematic", &Rigidbody::_isKinematic, false);
        f.Add("_freezeRotationX", &Rigidbody::_freezeRotationX, false);
        f.Add("_freezeRotationY", &Rigidbody::_freezeRotationY, false);
        f.Add("_freezeRotationZ", &Rigidbody::_freezeRotationZ, false);
    }

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Unity-style linear and angular drag: the share of speed lost per second, roughly.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    // Frozen axes never turn under physics (world axes); code may still rotate the node.
    void SetFreezeRotation(bool x, bool y, bool z);
    bool FreezeRotationX() const { return _freezeRotationX; }
    bool FreezeRotationY() const { return _freezeRotationY; }
    bool FreezeRotationZ() const { return _freezeRotationZ; }

    // Metres per second. A kinematic body reports the velocity of its last move.
    Vec3 Velocity() const { return velocity_; }
    // Ignored for kinematic bodies.
    void SetVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 velocity);

    // Forces are ignored for kinematic bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A force applied at a world point also turns the body.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: full strength at the centre, falling linearly to nothing at
    // `radius` (measured to the nearest point of the body's colliders; radius 0: no falloff).
    // The direction is taken from a centre lowered by `upwardsModifier`, which lifts the body.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::WorldAccess;
    void SettingsChanged();
    void ChangeVelocity(Vec3 linear, Vec3 angular);

    float _mass;
    float _drag;
    float _angularDrag;
    bool _useGravity;
    bool _isKinematic;
    bool _freezeRotationX;
    bool _freezeRotationY;
    bool _freezeRotationZ;

    // Mirrors of the simulated state, and what is owed to the next fixed step.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    bool velocityChanged_ = false;
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    Vec3 pendingAngularImpulse_{};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;

    PhysicsWorld* world_ = nullptr;  // set while registered
    physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine

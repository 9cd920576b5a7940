#pragma once
// Drives the bulldozer with the on-screen joystick on the fixed step: it always moves along its
// facing and swings toward the stick, by setting the velocity of its dynamic body (walls stop
// it; gravity keeps its own share of the velocity). The blade points where the stick points, at
// most `_maxBucketRotationAngle` degrees to either side of the body. Letting go stops it at once
// and eases the blade back to straight. House pieces recognise the bulldozer by this component.
//
// Full-screen panels lock it (LOCK_MOVEMENT / UNLOCK_MOVEMENT) as they lock the player, so it
// does not drive on under them.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Joystick;
class Node;
class Rigidbody;
class VirtualCamera;
}  // namespace engine

namespace game {

class BulldozerMovementController final : public engine::Component {
    ENGINE_COMPONENT(BulldozerMovementController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_moveSpeed", &BulldozerMovementController::_moveSpeed, 5.0f);
        f.Add("_turnSpeed", &BulldozerMovementController::_turnSpeed, 0.05f);
        f.Add("_wheelsRotationSpeed", &BulldozerMovementController::_wheelsRotationSpeed, 1.0f);
        f.Add("_maxBucketRotationAngle", &BulldozerMovementController::_maxBucketRotationAngle,
              15.0f);
        f.Add("_rigidbody", &BulldozerMovementController::_rigidbody).Optional();
        f.Add("_joystick", &BulldozerMovementController::_joystick).Optional();
        f.Add("_camera", &BulldozerMovementController::_camera).Optional();
        f.Add("_wheels", &BulldozerMovementController::_wheels);
        f.Add("_bucket", &BulldozerMovementController::_bucket).Optional();
    }

    bool IsMovementLocked() const { return isMovementLocked_; }
    void LockMovement();
    void UnlockMovement();

    void Move();
    // Turns the body the fraction `_turnSpeed` of the way toward looking along `direction`.
    void LookTowards(engine::Vec3 direction);
    // The blade's yaw relative to the body in degrees, in [-max, max].
    float ClampedBucketAngle() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    // A stick deflection at or below this on both axes counts as let go.
    static constexpr float kStickDeadZone = 0.01f;

    void Halt();
    void SetHorizontalVelocity(engine::Vec3 horizontal);
    void SpinWheels(float dt);
    void AimBucket(engine::Vec3 direction);

    float _moveSpeed = 5;
    float _turnSpeed = 0.05f;
    float _wheelsRotationSpeed = 1;
    float _maxBucketRotationAngle = 15;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Joystick* _joystick = nullptr;
    engine::VirtualCamera* _camera = nullptr;
    std::vector<engine::Node*> _wheels;
    engine::Node* _bucket = nullptr;

    bool isMovementLocked_ = false;
};

}  // namespace game

/*
 * Turns the stick into velocity, facing, wheel spin and blade yaw on each fixed step. OnFixedStep
 * directs it all: locked, it does nothing; with the stick at rest, it halts the body and
 * straightens the blade; otherwise it moves, turns, spins the wheels and aims the blade, in that
 * order. Driving and halting both write through SetHorizontalVelocity. The lock messages set the
 * flag that OnFixedStep tests first.
 */
#include "game/mechanics/bulldozer_movement_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/joystick.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BulldozerMovementController)

void BulldozerMovementController::OnCreate() {
    // A body assigned in the scene data wins over the node's own. It may still be null afterwards,
    // which SetHorizontalVelocity allows for.
    if (!_rigidbody) _rigidbody = GetNode().GetComponent<engine::Rigidbody>();
}

void BulldozerMovementController::OnEnable() {
    CameraSwitcher::SetBulldozerCamera(_camera);
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::LOCK_MOVEMENT, this, &BulldozerMovementController::LockMovement);
    bus.AddListener(MessagesKeys::UNLOCK_MOVEMENT, this,
                    &BulldozerMovementController::UnlockMovement);
}

void BulldozerMovementController::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::LOCK_MOVEMENT, this,
                       &BulldozerMovementController::LockMovement);
    bus.RemoveListener(MessagesKeys::UNLOCK_MOVEMENT, this,
                       &BulldozerMovementController::UnlockMovement);
}

void BulldozerMovementController::LockMovement() {
    isMovementLocked_ = true;
    // A locked OnFixedStep returns before it touches the velocity, so without this halt the body
    // would keep the speed of its last step.
    Halt();
}

void BulldozerMovementController::UnlockMovement() {
    isMovementLocked_ = false;
}

void BulldozerMovementController::OnFixedStep() {
    if (isMovementLocked_) return;
    // Without a joystick both axes read 0, which takes the at-rest branch below.
    const float h = _joystick ? _joystick->Horizontal() : 0.0f;
    const float v = _joystick ? _joystick->Vertical() : 0.0f;
    if (std::fabs(h) <= kStickDeadZone && std::fabs(v) <= kStickDeadZone) {
        Halt();
        // Each step covers the fraction `_turnSpeed` of what is left: at 0.05, a blade 10 degrees
        // off goes to 9.5, then to about 9.03.
        if (_bucket)
            _bucket->SetLocalRotation(
                engine::Slerp(_bucket->LocalRotation(), engine::Quat::Identity(), _turnSpeed));
        return;
    }
    // Stick right is world +x and stick up is world +z, whatever way the body faces. At least one
    // axis is past the dead zone here, so the direction handed to LookRotation is not zero.
    const engine::Vec3 direction{h, 0, v};
    Move();
    LookTowards(direction);
    SpinWheels(engine::Time::FixedDeltaTime());
    AimBucket(direction);
}

// How far the stick is pushed plays no part: any push past the dead zone drives at full
// `_moveSpeed`. OnFixedStep calls this before LookTowards, so the velocity follows the facing from
// before this step's turn.
void BulldozerMovementController::Move() {
    SetHorizontalVelocity(GetNode().Forward() * _moveSpeed);
}

void BulldozerMovementController::LookTowards(engine::Vec3 direction) {
    engine::Node& node = GetNode();
    node.SetRotation(
        engine::Slerp(node.Rotation(), engine::Quat::LookRotation(direction), _turnSpeed));
}

void BulldozerMovementController::SpinWheels(float dt) {
    const float degrees = _wheelsRotationSpeed * dt;
    // The speed is in degrees per second. The turn is about the wheel's own right axis in world
    // space, hence its place on the left of the product.
    for (engine::Node* wheel : _wheels)
        if (wheel)
            wheel->SetRotation(engine::Quat::AngleAxis(degrees, wheel->Right()) *
                               wheel->Rotation());
}

// The blade looks where the stick points, then keeps only its yaw, within the limit.
void BulldozerMovementController::AimBucket(engine::Vec3 direction) {
    if (!_bucket) return;
    // Set in world space first, so that the local yaw read next is the stick's direction relative
    // to the blade's parent. Writing back only that yaw drops any pitch and roll.
    _bucket->SetRotation(engine::Quat::LookRotation(direction));
    _bucket->SetLocalEulerAngles({0, ClampedBucketAngle(), 0});
}

// Brings the yaw into [-180, 180) before clamping, so that each side gets its own limit. A yaw of
// 350 becomes -10 and is kept at the default limit of 15; unwrapped, it would clamp to +15, the
// wrong side. A yaw of 200 becomes -160 and ends at -15. The limit must not be negative, as
// std::clamp needs its lower bound no greater than its upper.
float BulldozerMovementController::ClampedBucketAngle() const {
    if (!_bucket) return 0;
    float yaw = std::fmod(_bucket->LocalEulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360;
    if (yaw >= 180) yaw -= 360;
    return std::clamp(yaw, -_maxBucketRotationAngle, _maxBucketRotationAngle);
}

// Stops at once (no coasting); gravity keeps the vertical share.
void BulldozerMovementController::Halt() {
    SetHorizontalVelocity({});
}

void BulldozerMovementController::SetHorizontalVelocity(engine::Vec3 horizontal) {
    if (!_rigidbody) return;
    _rigidbody->SetVelocity({horizontal.x, _rigidbody->Velocity().y, horizontal.z});
}

}  // namespace game

/*
 * Drives the character's rigidbody from the joystick on each fixed step, unless one of three lock
 * flags is set. Speed is worked out ahead of the step: load, shop and cart changes all end in
 * LerpSpeed, which stores the result for the step to read through CurrentSpeed. Bus messages bring
 * in shop limits, locks and the boost, while the collection code calls in directly with load and
 * cart changes. Setting a lock also halts the character.
 */
#include "game/player/player_movement_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/joystick.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "game/player/player_animation_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerMovementController)

void PlayerMovementController::OnCreate() {
    if (!_rigidbody) _rigidbody = GetNode().GetComponent<engine::Rigidbody>();
    if (_camera) CameraSwitcher::SetMainCamera(_camera);
    // ApplyLimits rewrites _minSpeed and _maxSpeed, so the configured range is saved first as the
    // base it adds to.
    shopMinSpeed_ = _minSpeed;
    shopMaxSpeed_ = _maxSpeed;
    // Top speed matches the initial load fraction of 0 until the first LerpSpeed call.
    _moveSpeed = _maxSpeed;
}

void PlayerMovementController::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::SET_SPEED_LIMITS, this,
                    &PlayerMovementController::SetSpeedLimits);
    bus.AddListener(MessagesKeys::LOCK_MOVEMENT, this, &PlayerMovementController::LockMovement);
    bus.AddListener(MessagesKeys::UNLOCK_MOVEMENT, this, &PlayerMovementController::UnlockMovement);
    bus.AddListener(MessagesKeys::SIDE_MECH_START, this,
                    &PlayerMovementController::OnSideMechStart);
    bus.AddListener(MessagesKeys::SIDE_MECH_END, this, &PlayerMovementController::OnSideMechEnd);
    bus.AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                    &PlayerMovementController::OnBoosterStateChanged);
}

void PlayerMovementController::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::SET_SPEED_LIMITS, this,
                       &PlayerMovementController::SetSpeedLimits);
    bus.RemoveListener(MessagesKeys::LOCK_MOVEMENT, this, &PlayerMovementController::LockMovement);
    bus.RemoveListener(MessagesKeys::UNLOCK_MOVEMENT, this,
                       &PlayerMovementController::UnlockMovement);
    bus.RemoveListener(MessagesKeys::SIDE_MECH_START, this,
                       &PlayerMovementController::OnSideMechStart);
    bus.RemoveListener(MessagesKeys::SIDE_MECH_END, this, &PlayerMovementController::OnSideMechEnd);
    bus.RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                       &PlayerMovementController::OnBoosterStateChanged);
}

void PlayerMovementController::LerpSpeed(float t) {
    // Runs from top to bottom speed: with a range of 4 to 5, a load of 0.4 gives 5 + (4 - 5) * 0.4
    // = 4.6. An overloaded stack at 1.2 is clamped and walks at 4.
    _moveSpeed = _maxSpeed + (_minSpeed - _maxSpeed) * std::clamp(t, 0.0f, 1.0f);
    _curentLerpT = t;
    // Sent on each call above half a load, including those made when only the range changed, not
    // just when the load crosses the mark.
    if (t > 0.5f)
        engine::EventBus::Instance().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::PlayerSpeed);
}

void PlayerMovementController::ApplyLimits() {
    // A shop range of 4 to 5 with an increment of 4 becomes 8 to 9, and dropping the cart gives 4
    // to 5 back exactly.
    const float increment = cartPushed_ ? _cartSpeedIncrement : 0.0f;
    _minSpeed = shopMinSpeed_ + increment;
    _maxSpeed = shopMaxSpeed_ + increment;
    // The load has not changed, so the stored fraction places the speed within the new range.
    LerpSpeed(_curentLerpT);
}

void PlayerMovementController::SetSpeedLimits(float minSpeed, float maxSpeed) {
    shopMinSpeed_ = minSpeed;
    shopMaxSpeed_ = maxSpeed;
    ApplyLimits();
}

void PlayerMovementController::UpdateSpeedLimitsForCart() {
    cartPushed_ = true;
    ApplyLimits();
}

void PlayerMovementController::UpdateSpeedLimitsForPlayer() {
    cartPushed_ = false;
    ApplyLimits();
}

void PlayerMovementController::OnBoosterStateChanged(BoostType type, bool state) {
    if (type != BoostType::PlayerSpeed) return;
    for (engine::ParticleSystem* trail : _trails)
        if (trail) trail->SetEmissionEnabled(state);
    // _moveSpeed goes on following the load during the boost, so when it ends CurrentSpeed returns
    // the right value with nothing to recompute.
    _ignoreCapacity = state;
}

void PlayerMovementController::OnFixedStep() {
    if (IsMovementLocked()) return;
    const float h = _joystick ? _joystick->Horizontal() : 0.0f;
    const float v = _joystick ? _joystick->Vertical() : 0.0f;
    const bool moved = std::fabs(h) > kStickDeadZone || std::fabs(v) > kStickDeadZone;
    if (!moved) {
        Halt();
        return;
    }
    if (_animationController) _animationController->Run();
    engine::Node& node = GetNode();
    // The stick's deflection only steers: beyond the dead zone, 0.2 walks as fast as 1. The
    // velocity uses the facing from before this step's turn, so the new facing counts from the
    // next step.
    SetWalkVelocity(node.Forward() * CurrentSpeed());
    // The dead zone check above ensures the direction is not a zero vector, which would give no
    // facing.
    const engine::Quat towardStick = engine::Quat::LookRotation({h, 0, v});
    // Each step covers a share of the turn still left, about 5% at 0.05, so the swing is quick at
    // first and eases out. The turning rate therefore depends on the fixed step length.
    node.SetRotation(engine::Nlerp(node.Rotation(), towardStick, _turnSpeed));
}

void PlayerMovementController::SetWalkVelocity(engine::Vec3 horizontal) {
    if (!_rigidbody) return;
    // The vertical part is read back from the body; writing zero there would cancel falling on
    // every step.
    _rigidbody->SetVelocity({horizontal.x, _rigidbody->Velocity().y, horizontal.z});
}

void PlayerMovementController::Halt() {
    if (_animationController) _animationController->Idle();
    SetWalkVelocity({});
}

void PlayerMovementController::LockMovement() {
    panelLock_ = true;
    // OnFixedStep returns early while locked, so without this the body would keep its last walking
    // velocity and the run animation.
    Halt();
}

void PlayerMovementController::UnlockMovement() {
    panelLock_ = false;
}

void PlayerMovementController::OnSideMechStart() {
    for (engine::Node* mesh : _meshes)
        if (mesh) mesh->SetActive(false);
    sideMechLock_ = true;
    Halt();
}

void PlayerMovementController::OnSideMechEnd() {
    for (engine::Node* mesh : _meshes)
        if (mesh) mesh->SetActive(true);
    // Movement resumes on a later fixed step, and only if neither a panel nor code still holds its
    // lock.
    sideMechLock_ = false;
}

void PlayerMovementController::SetIsMovementLocked(bool locked) {
    codeLock_ = locked;
    if (locked) Halt();
}

}  // namespace game

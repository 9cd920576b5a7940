#pragma once
// Walks the builder: it always moves along its facing and swings toward the stick, on the
// fixed step, by setting the velocity of its dynamic body (so walls stop it; gravity keeps
// its own share of the velocity). Its speed falls from the top to the bottom of its range as the
// stack fills; the upgrade shop sets the range, pushing the cart raises both ends, and the
// player-speed boost keeps it at the top whatever it carries.
//
// Locks: full-screen panels (LOCK_MOVEMENT / UNLOCK_MOVEMENT), side mechanics
// (SIDE_MECH_START / SIDE_MECH_END) and code (SetIsMovementLocked) each hold their own lock,
// and the character is free when none holds one. Within one source locks do not nest: one
// unlock releases however many locks that source sent.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Joystick;
class Node;
class ParticleSystem;
class Rigidbody;
class VirtualCamera;
}  // namespace engine

namespace game {

class PlayerAnimationController;

class PlayerMovementController final : public engine::Component {
    ENGINE_COMPONENT(PlayerMovementController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_joystick", &PlayerMovementController::_joystick).Optional();
        f.Add("_meshes", &PlayerMovementController::_meshes);
        f.Add("_camera", &PlayerMovementController::_camera).Optional();
        f.Add("_minSpeed", &PlayerMovementController::_minSpeed, 4.0f);
        f.Add("_maxSpeed", &PlayerMovementController::_maxSpeed, 5.0f);
        f.Add("_turnSpeed", &PlayerMovementController::_turnSpeed, 0.05f);
        f.Add("_cartSpeedIncrement", &PlayerMovementController::_cartSpeedIncrement, 4.0f);
        f.Add("_trails", &PlayerMovementController::_trails);
        f.Add("_rigidbody", &PlayerMovementController::_rigidbody).Optional();
        f.Add("_animationController", &PlayerMovementController::_animationController).Optional();
    }

    // Sets the speed for load fraction `t` (carried parts ÷ capacity): the top speed when
    // empty, the bottom one when full. Above half a load the speed boost is offered.
    void LerpSpeed(float t);
    // New range from the upgrade shop; the cart's increment is added while the cart is pushed.
    void SetSpeedLimits(float minSpeed, float maxSpeed);
    // The cart was taken or dropped: both ends of the range gain or lose the cart increment.
    void UpdateSpeedLimitsForCart();
    void UpdateSpeedLimitsForPlayer();
    void OnBoosterStateChanged(BoostType type, bool state);

    void LockMovement();
    void UnlockMovement();
    void OnSideMechStart();
    void OnSideMechEnd();
    bool IsMovementLocked() const { return panelLock_ || sideMechLock_ || codeLock_; }
    void SetIsMovementLocked(bool locked);

    float MoveSpeed() const { return _moveSpeed; }
    // The speed the character walks at now: the top one while boosted.
    float CurrentSpeed() const { return _ignoreCapacity ? _maxSpeed : _moveSpeed; }
    float MinSpeed() const { return _minSpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    float CurrentLerpT() const { return _curentLerpT; }
    bool IsCartPushed() const { return cartPushed_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;

private:
    // A stick deflection at or below this on both axes counts as let go.
    static constexpr float kStickDeadZone = 0.01f;

    void ApplyLimits();
    // Idle animation and no walking velocity.
    void Halt();
    void SetWalkVelocity(engine::Vec3 horizontal);

    engine::Joystick* _joystick = nullptr;
    std::vector<engine::Node*> _meshes;
    engine::VirtualCamera* _camera = nullptr;  // follows the character: the main camera
    float _minSpeed = 4;
    float _maxSpeed = 5;
    float _turnSpeed = 0.05f;
    float _cartSpeedIncrement = 4;
    std::vector<engine::ParticleSystem*> _trails;  // emit only while the speed boost is on
    engine::Rigidbody* _rigidbody = nullptr;
    PlayerAnimationController* _animationController = nullptr;

    float _moveSpeed = 0.7f;
    bool _ignoreCapacity = false;
    float _curentLerpT = 0;
    // The shop's range; the range in use adds the cart increment while the cart is pushed,
    // so the increment is counted once whatever order the shop and the cart report in.
    float shopMinSpeed_ = 4;
    float shopMaxSpeed_ = 5;
    bool cartPushed_ = false;
    bool panelLock_ = false;
    bool sideMechLock_ = false;
    bool codeLock_ = false;
};

}  // namespace game

/*
 * Each late update turns the carrier's movement into a tilt. The gap between its velocity and a
 * smoothed copy stands for acceleration and sets a target, which a damped spring follows. The
 * result is laid over the rest rotation taken when tracking began.
 */
#include "game/player/carried_stack_sway.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CarriedStackSway)

void CarriedStackSway::OnEnable() {
    // rest_ holds a captured rotation only while tracking_ is set.
    if (tracking_) _stack->SetLocalRotation(rest_);
    tracking_ = false;
}

void CarriedStackSway::OnDisable() {
    if (tracking_) _stack->SetLocalRotation(rest_);
    tracking_ = false;
}

void CarriedStackSway::OnLateUpdate() {
    const float dt = engine::Time::DeltaTime();
    // A paused frame would divide by zero below.
    if (dt <= 0) return;
    const engine::Node& carrier = GetNode();
    // In the cart, or on its way there or back, the stack is not in the hands.
    if (_stack->Parent() != &carrier || engine::tween::IsTweening(*_stack)) {
        // The rotation is left to whatever moves the stack now; rest_ is captured afresh when it
        // returns.
        tracking_ = false;
        return;
    }
    if (!tracking_) {
        rest_ = _stack->LocalRotation();
        // Starting from the present position makes the first velocity zero instead of a jump.
        lastPosition_ = carrier.Position();
        laggedVelocity_ = {};
        angle_ = angularVelocity_ = {};
        tracking_ = true;
    }
    const engine::Vec3 position = carrier.Position();
    engine::Vec3 velocity = (position - lastPosition_) * (1.0f / dt);
    velocity.y = 0;
    // With _lag 0.25, a frame of 0.025 s closes a tenth of the gap; the cap at 1 stops long frames
    // overshooting.
    laggedVelocity_ = laggedVelocity_ + (velocity - laggedVelocity_) * std::min(1.0f, dt / _lag);
    const engine::Vec3 change = velocity - laggedVelocity_;
    lastPosition_ = position;

    const float speed = engine::Length(velocity);
    phase_ = std::fmod(phase_ + dt / std::max(0.05f, _stride), 1.0f);
    // At half of _runSpeed the rock has half its width.
    const float rock = std::sin(phase_ * 2 * engine::kPi) * _rock *
                       std::min(1.0f, speed / std::max(0.1f, _runSpeed));
    const float forward = engine::Dot(change, carrier.Forward());
    const float sideways = engine::Dot(change, carrier.Right());
    const engine::Vec2 target{std::clamp(-forward * _lean, -_maxLean, _maxLean),
                              std::clamp(sideways * _lean, -_maxLean, _maxLean) + rock};

    // Semi-implicit Euler: steady at any frame rate the game runs at.
    const float step = std::min(dt, 1.0f / 30);
    angularVelocity_.x +=
        ((target.x - angle_.x) * _stiffness - angularVelocity_.x * _damping) * step;
    angularVelocity_.y +=
        ((target.y - angle_.y) * _stiffness - angularVelocity_.y * _damping) * step;
    angle_.x = std::clamp(angle_.x + angularVelocity_.x * step, -_maxLean * 1.5f, _maxLean * 1.5f);
    angle_.y = std::clamp(angle_.y + angularVelocity_.y * step, -_maxLean * 1.5f, _maxLean * 1.5f);
    // The tilt is in the carrier's frame, applied before the stack's own turn.
    _stack->SetLocalRotation(engine::Quat::Euler({angle_.x, 0, angle_.y}) * rest_);
}

}  // namespace game

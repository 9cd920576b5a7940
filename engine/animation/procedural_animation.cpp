/*
 * Poses a character's parts in each late update from an animator's flags and clip time. OnStart
 * has to come first: it resolves the animator and records the rest poses. The late update then
 * eases three weights toward their flags and writes local transforms as rest pose plus offset, so
 * offsets never pile up from frame to frame.
 */
#include "engine/animation/procedural_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ProceduralAnimation)

ProceduralAnimation::Rest ProceduralAnimation::Capture(Node* node) {
    // An unset part gives an empty Rest, and the late update skips it because its weak node is
    // null.
    if (!node) return {};
    return {Weak<Node>(node), node->LocalPosition(), node->LocalRotation()};
}

void ProceduralAnimation::OnStart() {
    animator_ = Weak<Animator>(_animator ? _animator : GetNode().GetComponent<Animator>());
    body_ = Capture(_body);
    leftArm_ = Capture(_leftArm);
    rightArm_ = Capture(_rightArm);
    leftLeg_ = Capture(_leftLeg);
    rightLeg_ = Capture(_rightLeg);
}

// Asking HasParameter first keeps GetBool from logging an error for a character that does not
// declare the flag; it then simply counts as off.
bool ProceduralAnimation::Flag(const std::string& parameter) const {
    const Animator* animator = animator_.Get();
    return animator && !parameter.empty() && animator->HasParameter(parameter) &&
           animator->GetBool(parameter);
}

void ProceduralAnimation::OnLateUpdate() {
    const Animator* animator = animator_.Get();
    if (!animator) return;
    // The cap at 1 prevents overshoot on long frames: at blend speed 8, a 0.05 s frame closes 0.4
    // of the gap, and one of 0.125 s or more lands on the target.
    const float follow = std::min(1.0f, Time::DeltaTime() * _blendSpeed);
    run_ += ((Flag(_runParameter) ? 1.0f : 0.0f) - run_) * follow;
    carry_ += ((Flag(_carryParameter) ? 1.0f : 0.0f) - carry_) * follow;
    push_ += ((Flag(_pushParameter) ? 1.0f : 0.0f) - push_) * follow;

    // One swing cycle per play of the current clip.
    const float cycle = animator->NormalizedTime();
    // Only the fraction of the play counts: 1.25 plays give 0.25, a phase of pi/2 and a swing of
    // 1.
    const float phase = (cycle - std::floor(cycle)) * 2.0f * kPi;
    const float swing = std::sin(phase);
    const float holding = std::max(carry_, push_);

    if (Node* body = body_.node.Get()) {
        // Two bobs per cycle (one per step) when running; a slow breath when standing.
        const float bob = run_ * _bobHeight * std::fabs(swing) +
                          (1.0f - run_) * _idleBobHeight * (0.5f - 0.5f * std::cos(phase));
        body->SetLocalPosition(body_.position + Vec3{0, bob, 0});
        body->SetLocalRotation(body_.rotation *
                               Quat::Euler({run_ * _leanAngle + push_ * _pushLean, 0, 0}));
    }
    // Negative pitch raises an arm forwards; carrying or pushing holds the arms still, and the
    // cart's handle wins over the load.
    const float armSwing = swing * _armSwing * run_ * (1.0f - holding);
    const float carryPose = carry_ * _carryArmAngle;
    // With both weights at 1 and the default angles this is -(60 + (80 - 60) * 1) = -80, the push
    // pose alone.
    const float armPose = -(carryPose + (_pushArmAngle - carryPose) * push_);
    if (Node* arm = leftArm_.node.Get())
        arm->SetLocalRotation(leftArm_.rotation * Quat::Euler({armPose + armSwing, 0, 0}));
    if (Node* arm = rightArm_.node.Get())
        arm->SetLocalRotation(rightArm_.rotation * Quat::Euler({armPose - armSwing, 0, 0}));
    // Each leg swings against the arm on its side, and holding something does not damp it.
    const float legSwing = swing * _legSwing * run_;
    if (Node* leg = leftLeg_.node.Get())
        leg->SetLocalRotation(leftLeg_.rotation * Quat::Euler({-legSwing, 0, 0}));
    if (Node* leg = rightLeg_.node.Get())
        leg->SetLocalRotation(rightLeg_.rotation * Quat::Euler({legSwing, 0, 0}));
}

}  // namespace engine

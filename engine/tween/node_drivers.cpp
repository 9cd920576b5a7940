/*
 * Moves, scales, turns and hops scene nodes for tweens. A driver's Begin reads the node's pose and
 * fixes the end, so it has to run before Apply. Apply works the new pose out from that stored
 * start and end plus the progress, not from the node's current pose, so skipped or reversed frames
 * leave no drift.
 */
#include "engine/tween/node_drivers.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/value_driver.h"

namespace engine::tween {
namespace {

Vec3 Masked(Vec3 base, Vec3 value, unsigned axes) {
    return {(axes & kAxisX) ? value.x : base.x, (axes & kAxisY) ? value.y : base.y,
            (axes & kAxisZ) ? value.z : base.z};
}

// q to the power k: the same turn, k times over.
Quat Power(Quat q, int k) {
    q = Normalize(q);
    // q and -q are the same turn; with w at or above 0 the half angle is at most 90 degrees, so
    // the shorter way round is the one repeated.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    const float s = std::sin(half);
    // With almost no turn the axis would come from a division by nearly zero.
    if (s < 1e-6f) return Quat::Identity();
    const Vec3 axis{q.x / s, q.y / s, q.z / s};
    return Quat::AngleAxis(2.0f * half * kRad2Deg * static_cast<float>(k), axis);
}

}  // namespace

Vec3 NodeVectorAccess::Get() const {
    switch (which) {
        case NodeVector::Position:
            return node->Position();
        case NodeVector::LocalPosition:
            return node->LocalPosition();
        case NodeVector::LocalScale:
            return node->LocalScale();
    }
    return {};
}

void NodeVectorAccess::Set(Vec3 value) const {
    switch (which) {
        case NodeVector::Position:
            node->SetPosition(value);
            break;
        case NodeVector::LocalPosition:
            node->SetLocalPosition(value);
            break;
        case NodeVector::LocalScale:
            node->SetLocalScale(value);
            break;
    }
}

// A relative end is masked against zero, so an axis left out adds nothing. From (1, 2, 3) with end
// (5, 5, 5) and X alone, relative gives (6, 2, 3) and absolute (5, 2, 3).
Vec3 NodeVectorAccess::Resolve(Vec3 start, Vec3 end, bool relative) const {
    return relative ? start + Masked(Vec3{}, end, axes) : Masked(start, end, axes);
}

RotateDriver::RotateDriver(Node& node, bool local, Vec3 eulerDegrees, RotateMode mode)
    : node_(&node), local_(local), byQuaternion_(false), mode_(mode), euler_(eulerDegrees) {}

RotateDriver::RotateDriver(Node& node, bool local, Quat target)
    : node_(&node),
      local_(local),
      byQuaternion_(true),
      mode_(RotateMode::Shortest),
      target_(target) {}

Quat RotateDriver::Read() const {
    return local_ ? node_->LocalRotation() : node_->Rotation();
}

void RotateDriver::Write(Quat q) const {
    if (local_)
        node_->SetLocalRotation(q);
    else
        node_->SetRotation(q);
}

void RotateDriver::Begin(bool relative, DriverScratch&) {
    start_ = Read();
    // A relative rotation adds Euler angles, so "by (0, 360, 0)" is one full turn.
    eulerPath_ = !byQuaternion_ && (relative || mode_ == RotateMode::FullTurns);
    if (eulerPath_) {
        startEuler_ = start_.ToEuler();
        endEuler_ = relative ? startEuler_ + euler_ : euler_;
    } else {
        end_ = byQuaternion_ ? target_ : Quat::Euler(euler_);
    }
}

void RotateDriver::Apply(const Progress& p, DriverScratch&) {
    if (eulerPath_) {
        // Earlier passes count as whole steps: 0 to 90 degrees at eased 0.5 with two increments
        // gives 225.
        Write(Quat::Euler(
            detail::Along(startEuler_, endEuler_, p.eased + static_cast<float>(p.increments))));
        return;
    }
    Quat q = Slerp(start_, end_, p.eased);
    // The turn of one pass is end times inverse start, so its repeats go on the left. At eased 0
    // with one increment this gives end_, where the previous pass stopped.
    if (p.increments > 0) q = Power(end_ * start_.Inverse(), p.increments) * q;
    Write(Normalize(q));
}

JumpDriver::JumpDriver(Node& node, bool local, Vec3 end, float height, int jumps)
    : node_(&node), local_(local), endArg_(end), height_(height), jumps_(std::max(1, jumps)) {}

void JumpDriver::Begin(bool relative, DriverScratch&) {
    start_ = local_ ? node_->LocalPosition() : node_->Position();
    end_ = relative ? start_ + endArg_ : endArg_;
}

void JumpDriver::Apply(const Progress& p, DriverScratch&) {
    Vec3 position = detail::Along(start_, end_, p.eased + static_cast<float>(p.increments));
    // Three jumps at half time give hops = 1.5 and f = 0.5, the top of the second hop, where 4f(1
    // - f) is 1. At time 1 f is 0, which puts the node back on the line.
    const float hops = std::clamp(p.linear, 0.0f, 1.0f) * static_cast<float>(jumps_);
    const float f = hops - std::floor(hops);
    position.y += height_ * 4.0f * f * (1.0f - f);
    if (local_)
        node_->SetLocalPosition(position);
    else
        node_->SetPosition(position);
}

}  // namespace engine::tween

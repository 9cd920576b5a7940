/*
 * Swings a node's position, scale or rotation around its start pose along a row of offsets that is
 * zero at both ends. Begin stores the start pose, and Apply adds the offset for the current
 * progress to it, so offsets do not pile up from frame to frame. A punch computes its waypoints as
 * it goes, while a shake draws them in Begin and keeps them in the scratch, which must reach Apply
 * unchanged. Both drivers share the waypoint easing and the channel write.
 */
#include "engine/tween/punch_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/tween/value_driver.h"

namespace engine::tween {
namespace {

// Position along waypoints spaced evenly over [0, 1], easing in and out of each one so the
// motion turns smoothly at every swing.
template <class Value, class At>
Value AlongWaypoints(float t, int segments, At at) {
    // The clamp keeps an overshooting ease from asking for a waypoint outside the row.
    const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // At t = 1 s equals segments; holding i one lower makes f = 1, which lands on the last
    // waypoint instead of reading past it.
    const int i = std::min(static_cast<int>(s), segments - 1);
    const float f = s - static_cast<float>(i);
    return detail::Along(at(i), at(i + 1), 0.5f - 0.5f * std::cos(f * kPi));
}

Vec3 Read(const Node& node, NodeChannel channel) {
    // Rotation falls through to the scale here, which does no harm because WriteOffset uses
    // startRotation for that channel.
    return channel == NodeChannel::LocalPosition ? node.LocalPosition() : node.LocalScale();
}

void WriteOffset(Node& node, NodeChannel channel, Vec3 start, Quat startRotation, Vec3 offset) {
    switch (channel) {
        case NodeChannel::LocalPosition:
            node.SetLocalPosition(start + offset);
            break;
        case NodeChannel::LocalScale:
            node.SetLocalScale(start + offset);
            break;
        case NodeChannel::LocalRotation:
            node.SetLocalRotation(startRotation * Quat::Euler(offset));
            break;
    }
}

Vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * kPi);
    // A uniform z with a uniform angle spreads directions evenly over the sphere; the max keeps
    // rounding from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The opposite of `previous`, turned by up to `randomness` degrees about a random axis.
Vec3 NextDirection(Random& random, Vec3 previous, float randomness) {
    const Vec3 back = -previous;
    const float angle = random.Range(-randomness, randomness);
    // The cross product gives an axis at right angles to back, so the turn strays from back by the
    // full angle. It vanishes when the two are parallel, hence the fallbacks; Right serves when
    // back itself is vertical.
    Vec3 axis = Cross(back, RandomDirection(random));
    if (Length(axis) < 1e-4f) axis = Cross(back, Vec3::Up());
    if (Length(axis) < 1e-4f) axis = Vec3::Right();
    return Normalize(Quat::AngleAxis(angle, axis) * back);
}

}  // namespace

float PunchCurve(float t, int vibrato, float elasticity) {
    const int swings = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Waypoint 0 and the last one are the start; swing i (1-based) decays linearly.
    const auto waypoint = [&](int i) {
        // With 4 swings and elasticity 0.5 the waypoints are 0, 1, -0.375, 0.5, -0.125, 0. Odd
        // ones swing out, even ones swing back.
        if (i <= 0 || i > swings) return 0.0f;
        const float size = static_cast<float>(swings - i + 1) / static_cast<float>(swings);
        return i % 2 == 1 ? size : -size * elasticity;
    };
    return AlongWaypoints<float>(t, swings + 1, waypoint);
}

PunchDriver::PunchDriver(Node& node, NodeChannel channel, Vec3 amount, int vibrato,
                         float elasticity)
    : node_(&node),
      channel_(channel),
      amount_(amount),
      vibrato_(vibrato),
      elasticity_(elasticity) {}

void PunchDriver::Begin(bool, DriverScratch&) {
    start_ = Read(*node_, channel_);
    startRotation_ = node_->LocalRotation();
}

void PunchDriver::Apply(const Progress& p, DriverScratch&) {
    WriteOffset(*node_, channel_, start_, startRotation_,
                amount_ * PunchCurve(p.eased, vibrato_, elasticity_));
}

ShakeDriver::ShakeDriver(Node& node, NodeChannel channel, Vec3 strength, int vibrato,
                         float randomness, bool fadeOut)
    : node_(&node),
      channel_(channel),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeDriver::Begin(bool, DriverScratch& scratch) {
    start_ = Read(*node_, channel_);
    startRotation_ = node_->LocalRotation();
    Random& random = Random::Global();
    auto& points = scratch.points;
    points.clear();
    points.push_back({});
    Vec3 direction = RandomDirection(random);
    for (int i = 0; i < vibrato_; ++i) {
        if (i > 0) direction = NextDirection(random, direction, randomness_);
        // With vibrato 4 and fading on, the sizes are 1, 0.75, 0.5 and 0.25.
        const float size =
            fadeOut_ ? static_cast<float>(vibrato_ - i) / static_cast<float>(vibrato_) : 1.0f;
        points.push_back(Scale(direction, strength_) * size);
    }
    // The row now holds vibrato_ + 2 points, which make the vibrato_ + 1 segments Apply passes on;
    // the two counts must change together.
    points.push_back({});
}

void ShakeDriver::Apply(const Progress& p, DriverScratch& scratch) {
    const auto& points = scratch.points;
    const Vec3 offset = AlongWaypoints<Vec3>(
        p.eased, vibrato_ + 1, [&](int i) { return points[static_cast<std::size_t>(i)]; });
    WriteOffset(*node_, channel_, start_, startRotation_, offset);
}

}  // namespace engine::tween

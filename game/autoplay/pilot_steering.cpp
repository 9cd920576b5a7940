/*
 * Turns a destination into one stick direction per frame. Toward tests for arrival, then for a
 * player that has stopped moving, and after that replans on a timer and follows the path; a
 * running sidestep takes precedence over the path. Whatever direction results goes through Steer,
 * which pushes straight or exaggerates the turn. The timers advance by the dt given to Toward, so
 * it expects to be called once per frame.
 */
#include "game/autoplay/pilot_steering.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace game {

namespace {
constexpr float kGirth = 0.45f;       // the player's radius and a little room
constexpr float kTightGirth = 0.34f;  // the player's radius alone
constexpr float kWaypointReach = 0.3f;
constexpr std::size_t kLookAhead = 2;
constexpr float kReplanSeconds = 0.5f;
constexpr float kStuckSeconds = 0.6f;
constexpr float kStuckDistance = 0.08f;
constexpr float kSidestepSeconds = 0.6f;
constexpr float kOversteer = 3.0f;
constexpr float kMostLean = 150.0f * 3.14159265f / 180.0f;  // beyond it the turn's way is unsure

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

engine::Vec2 Stick(engine::Vec3 direction) {
    const engine::Vec3 d = engine::Normalize(Flat(direction));
    return {d.x, d.z};
}

// `v` turned by `radians` about the vertical axis (positive from +x towards +z).
engine::Vec3 Turned(engine::Vec3 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.z * s, 0, v.x * s + v.z * c};
}
// Square to `ahead`, to the left (side 1) or the right (-1).
engine::Vec3 Aside(engine::Vec3 ahead, int side) {
    return {ahead.z * static_cast<float>(side), 0, -ahead.x * static_cast<float>(side)};
}
}  // namespace

engine::Vec2 PilotSteering::Oversteer(engine::Vec3 forward, engine::Vec3 wanted) {
    const engine::Vec3 f = Flat(forward), w = Flat(wanted);
    if (engine::Length(f) < 1e-4f) return Stick(w);
    // Cross and dot product give a signed angle whatever the vectors' lengths, with the sign
    // Turned expects: forward +x and wanted +z give +90 degrees.
    const float error = std::atan2(f.x * w.z - f.z * w.x, f.x * w.x + f.z * w.z);
    // An error of 30 degrees puts the stick 90 degrees from forward; 60 degrees is held at 150,
    // since 180 would no longer tell left from right.
    return Stick(Turned(f, std::clamp(error * kOversteer, -kMostLean, kMostLean)));
}

engine::Vec2 PilotSteering::Steer(const engine::Node& player, engine::Vec3 wanted) const {
    return push_ == Push::IntoTurns ? Oversteer(player.Forward(), wanted) : Stick(wanted);
}

void PilotSteering::Reset() {
    path_ = nullptr;
    next_ = 0;
    replanIn_ = 0;
    watchTime_ = 0;
    sidestepFor_ = 0;
}

void PilotSteering::Replan(const engine::Node& player, engine::Vec3 target, float reach) {
    WalkObstacles(player.GetScene(), player, obstacles_);
    // Points into storage that search_ reuses, so it holds only until the next Plan.
    path_ = &search_.Plan(player.Position(), target, reach, obstacles_, kGirth);
    // No way with room to spare (a doorway, a walker closed in by the walls it built): one just
    // wide enough for the walker.
    if (path_->empty() && engine::Length(Flat(target - player.Position())) > reach)
        path_ = &search_.Plan(player.Position(), target, reach, obstacles_, kTightGirth);
    next_ = 0;
}

engine::Vec2 PilotSteering::Toward(const engine::Node& player, engine::Vec3 target, float reach,
                                   float dt) {
    const engine::Vec3 at = player.Position();
    if (engine::Length(Flat(target - at)) <= reach) {
        Reset();
        return {};
    }
    if (WatchStuck(at, dt)) {
        sidestepFor_ = kSidestepSeconds;
        sidestepSide_ = -sidestepSide_;
        const engine::Vec3 ahead = Flat(target - at);
        sidestep_ = Aside(ahead, sidestepSide_);
        // The sidestep returns before the replan timer is reached, so the new path is planned from
        // where the sidestep ends.
        replanIn_ = 0;
    }
    if (sidestepFor_ > 0) {
        sidestepFor_ -= dt;
        return Steer(player, sidestep_);
    }
    if ((replanIn_ -= dt) <= 0) {
        replanIn_ = kReplanSeconds;
        Replan(player, target, reach);
    }
    if (!path_) return Steer(player, target - at);
    const std::vector<engine::Vec3>& path = *path_;
    while (next_ < path.size() && engine::Length(Flat(path[next_] - at)) <= kWaypointReach) ++next_;
    // With no path, or its last point passed but the target still out of reach, head straight for
    // the target.
    if (next_ >= path.size()) return Steer(player, target - at);
    return Steer(player, path[std::min(next_ + kLookAhead, path.size() - 1)] - at);
}

bool PilotSteering::WatchStuck(engine::Vec3 at, float dt) {
    watchTime_ += dt;
    if (watchTime_ < kStuckSeconds) return false;
    // Compares net movement once per window, not per frame, so a walker jittering in place still
    // counts as stuck.
    const bool stuck = engine::Length(Flat(at - watchedAt_)) < kStuckDistance;
    watchedAt_ = at;
    watchTime_ = 0;
    return stuck;
}

}  // namespace game

#pragma once
// How the pilot steers the player to a place: along a path round the solid things in the way
// (planned again twice a second, as the building grows), and sideways for a moment when the
// player stops moving although the stick is pushed.
//
// The walker turns only part of the way to the stick each physics step while it keeps moving
// along its own forward direction, so at a high speed (the cart, the speed boost) it swings wide
// of the path and orbits what it should reach. The stick is therefore put beyond the wanted
// direction, by kOversteer times the heading's error (as a player leans the stick harder into a
// turn), which brings the heading round several times faster without swinging past it; a walker
// pressed against a wall steps aside, one side and then the other, the same way. A walker that
// follows what the screen shows (the guided player) pushes the stick straight along the way
// instead, as a new player does.

#include <cstddef>
#include <vector>

#include "engine/base/math.h"
#include "game/autoplay/pilot_path.h"

namespace engine {
class Node;
}

namespace game {

class PilotSteering {
public:
    enum class Push { IntoTurns, Straight };
    explicit PilotSteering(Push push = Push::IntoTurns) : push_(push) {}

    // The stick (x to the right, y forward, as the joystick reads it) that brings the player
    // within `reach` of `target` on the ground; zero once there.
    engine::Vec2 Toward(const engine::Node& player, engine::Vec3 target, float reach, float dt);
    // The stick that turns a walker heading along `forward` towards `wanted` (both on the
    // ground) as fast as it can turn without swinging past.
    static engine::Vec2 Oversteer(engine::Vec3 forward, engine::Vec3 wanted);
    // Forgets the path and the stuck watch (a new destination).
    void Reset();

private:
    void Replan(const engine::Node& player, engine::Vec3 target, float reach);
    engine::Vec2 Steer(const engine::Node& player, engine::Vec3 wanted) const;
    bool WatchStuck(engine::Vec3 at, float dt);

    Push push_;
    PathSearch search_;
    std::vector<engine::Bounds> obstacles_;
    const std::vector<engine::Vec3>* path_ = nullptr;  // the search's last plan
    std::size_t next_ = 0;
    float replanIn_ = 0;
    engine::Vec3 watchedAt_{};
    float watchTime_ = 0;
    float sidestepFor_ = 0;
    engine::Vec3 sidestep_{};
    int sidestepSide_ = 1;
};

}  // namespace game

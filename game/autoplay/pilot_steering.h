#pragma once
// How the pilot steers the player to a place: along a path round the solid things in the way
// (planned again twice a second, as the building grows), and sideways for a moment when the
// player stops moving although the stick is pushed.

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
    // The stick (x to the right, y forward, as the joystick reads it) that brings the player
    // within `reach` of `target` on the ground; zero once there.
    engine::Vec2 Toward(const engine::Node& player, engine::Vec3 target, float reach, float dt);
    // Forgets the path and the stuck watch (a new destination).
    void Reset();

private:
    void Replan(const engine::Node& player, engine::Vec3 target, float reach);
    bool WatchStuck(engine::Vec3 at, float dt);

    PathSearch search_;
    std::vector<engine::Bounds> obstacles_;
    const std::vector<engine::Vec3>* path_ = nullptr;  // the search's last plan
    std::size_t next_ = 0;
    float replanIn_ = 0;
    engine::Vec3 watchedAt_{};
    float watchTime_ = 0;
    float sidestepFor_ = 0;
    int sidestepSide_ = 1;
};

}  // namespace game

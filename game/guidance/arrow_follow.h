#pragma once
// The world arrow under the player, shared by the pointing arrow and the tutorial arrow: it
// stands where the player stands, turns a fixed fraction of the remaining turn each frame (not
// scaled by time, so it settles within a few frames at any frame rate) towards the horizontal
// look at its target, and hides while the player is closer to the target than a distance.

#include "engine/base/math.h"

namespace engine {
class Node;
}

namespace game {

struct ArrowFollow {
    float turnSpeed = 0.4f;
    float deactivateDistance = 1.0f;

    // The rotation looking from `from` to `to` on the horizontal plane; `current` when they
    // stand on one vertical line (no direction to look in).
    static engine::Quat HorizontalLook(engine::Vec3 from, engine::Vec3 to, engine::Quat current);

    // One frame: moves `arrow` to the player, turns it towards the target and returns whether it
    // should be seen (false within the deactivate distance).
    bool Step(engine::Node& arrow, engine::Vec3 player, engine::Vec3 target) const;
};

}  // namespace game

/*
 * Places and turns a guidance arrow with plain vector maths, keeping no state between calls.
 */
#include "game/guidance/arrow_follow.h"

#include "engine/scene/node.h"

namespace game {

engine::Quat ArrowFollow::HorizontalLook(engine::Vec3 from, engine::Vec3 to, engine::Quat current) {
    engine::Vec3 d = to - from;
    d.y = 0;
    // The limit is a squared length: less than 0.0001 units apart horizontally counts as having no
    // direction.
    if (d.x * d.x + d.z * d.z < 1e-8f) return current;
    return engine::Quat::LookRotation(d);
}

bool ArrowFollow::Step(engine::Node& arrow, engine::Vec3 player, engine::Vec3 target) const {
    const engine::Vec3 from = arrow.Position();
    arrow.SetPosition(player);
    const engine::Quat current = arrow.Rotation();
    arrow.SetRotation(engine::Nlerp(current, HorizontalLook(from, target, current), turnSpeed));
    return engine::Distance(player, target) >= deactivateDistance;
}

}  // namespace game

/*
 * Appends an instance's record and its computed matrix together, keeping both lists aligned.
 */
#include "game/core/batch.h"

namespace game {

void Batch::AddObj(int x, int y, float xScale, float yScale, float zScale) {
    // Cell (2, 3) with scales 0.5 and 2 lands at x 1, z 6.
    const ObjData obj{
        .pos = {static_cast<float>(x) * xScale, 0.0f, static_cast<float>(y) * yScale},
        .scale = {xScale, yScale, zScale},
        .rot = engine::Quat::AngleAxis(-90.0f, engine::Vec3::Right()),
    };
    objects.push_back(obj);
    matrices.push_back(obj.Matrix());
}

}  // namespace game

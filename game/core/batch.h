#pragma once
// Instance records of one instanced draw call (grass is drawn this way).

#include <vector>

#include "engine/base/math.h"

namespace game {

struct ObjData {
    engine::Vec3 pos;
    engine::Vec3 scale = engine::Vec3::One();
    engine::Quat rot;

    // translate · rotate · scale
    engine::Mat4 Matrix() const { return engine::Mat4::TRS(pos, rot, scale); }
};

struct Batch {
    std::vector<ObjData> objects;
    std::vector<engine::Mat4> matrices;  // objects[i]'s matrix at i

    static Batch Build() { return {}; }

    // An instance on grid cell (x, y). The instance is turned -90° about x, which lays its
    // own y axis along the grid's z axis, so `yScale` also spaces the rows.
    void AddObj(int x, int y, float xScale, float yScale, float zScale);
};

}  // namespace game

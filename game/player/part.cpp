#include "game/player/part.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Part)

void Part::OnCreate() {
    TakeSizeFromScale();
    // A stack divides its layers by these counts; a part with none would never close a row.
    if (maxCountInRow < 1 || rows < 1) {
        engine::log::Error("Part '{}': maxCountInRow and rows must be at least 1 (got {} and {})",
                           GetNode().Path(), maxCountInRow, rows);
        maxCountInRow = std::max(maxCountInRow, 1);
        rows = std::max(rows, 1);
    }
}

void Part::TakeSizeFromScale() {
    const engine::Vec3 scale = GetNode().LocalScale();
    length = scale.x;
    height = scale.y;
    width = scale.z;
}

void Part::ClearInfo() {
    isEndRow = false;
    isStartRow = false;
    localPosY = 0;
    numberInRow = -1;
    row = -1;
    stackSlot = {};
}

}  // namespace game

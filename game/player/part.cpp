/*
 * Holds a part's stacking data: size read from the node's local scale, row counts raised to at
 * least 1 at creation, and slot fields that ClearInfo() resets.
 */
#include "game/player/part.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Part)

void Part::CheckRows(engine::CheckReport& report) const {
    if (maxCountInRow < 1) report.Fail("maxCountInRow", "must be at least 1");
    if (rows < 1) report.Fail("rows", "must be at least 1");
}

void Part::OnCreate() {
    TakeSizeFromScale();
    // Refused at load; a part built in code still stacks.
    maxCountInRow = std::max(maxCountInRow, 1);
    rows = std::max(rows, 1);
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
    // Slot and row count from 0, so -1 is what marks a part as lying in no stack.
    numberInRow = -1;
    row = -1;
    stackSlot = {};
}

}  // namespace game

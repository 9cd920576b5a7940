/*
 * Works out where a part goes from the record kept on the top part. NextSlot picks the slot,
 * SlotPosition turns it into a position, and MarkPlaced must then write it on the part, or the
 * next NextSlot reads old values.
 */
#include "game/player/stack_layout.h"

#include "game/player/part.h"

namespace game {

StackSlot NextSlot(const Part* top, const Part& part) {
    if (!top) return {};
    if (top->isEndRow || top->partType != part.partType)
        return {0, 0, top->localPosY + top->height / 2};
    // localPosY is the part's middle: a part 0.4 high laid on 0 has 0.2, and half a height down is
    // the layer's base again.
    const float posY = top->localPosY - top->height / 2;
    const int next = top->numberInRow + 1;
    if (next == top->maxCountInRow) return {0, top->row + 1, posY};
    return {next, top->row, posY};
}

engine::Vec3 SlotPosition(const StackSlot& slot, const Part& part, engine::Vec3 first) {
    // With 3 rows of length 1 the x offsets are -1, 0 and 1.
    return {first.x + part.length *
                          (static_cast<float>(slot.row) - static_cast<float>(part.rows - 1) / 2.0f),
            slot.posY + part.height / 2,
            first.z + part.width * static_cast<float>(slot.partsInRow) + part.width / 2};
}

void MarkPlaced(Part& part, const StackSlot& slot, engine::Vec3 position) {
    part.numberInRow = slot.partsInRow;
    part.isStartRow = slot.partsInRow == 0;
    part.stackSlot = position;
    part.localPosY = position.y;
    part.row = slot.row;
    // True only in the last slot of the last row, so it marks a full layer.
    part.isEndRow = slot.partsInRow + 1 == part.maxCountInRow && slot.row + 1 == part.rows;
}

}  // namespace game

#pragma once
// The stack layout rule shared by carried stacks and piles built up by bots: where the next
// part goes given the part on top. A layer holds `rows` rows of `maxCountInRow` slots (the
// part's own counts); rows run along the width, centred on the first slot, slots run along
// the depth. A part of another kind than the top one, or after a full layer, starts a layer.

#include "engine/base/math.h"

namespace game {

class Part;

struct StackSlot {
    int partsInRow = 0;
    int row = 0;
    float posY = 0;
};

// The slot after `top` (none: the first slot) for `part`.
StackSlot NextSlot(const Part* top, const Part& part);
// The slot's local position, from the first slot's local position.
engine::Vec3 SlotPosition(const StackSlot& slot, const Part& part, engine::Vec3 first);
// Records the slot on the part (row bookkeeping read by the next NextSlot and by removal).
void MarkPlaced(Part& part, const StackSlot& slot, engine::Vec3 position);

}  // namespace game

#pragma once
// One building part (plank, block, brick...). Parts live in per-kind pools and are lent to
// spawners, stacks, converters and construct items; they are never destroyed during play.
// While a part lies in a carrier's stack the slot fields below say where. Kinds with a
// behaviour of their own (the dynamite stick) derive from it.

#include <algorithm>
#include <cstddef>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/player/part_list.h"

namespace game {

class Part : public engine::Component {
    ENGINE_COMPONENT(Part)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectPart(f, PartType::Plank);
    }
    // The fields every part declares; a derived kind gives its own kind as the default.
    template <class F>
    static void ReflectPart(F& f, PartType defaultType) {
        f.Add("partType", &Part::partType, defaultType);
        f.Add("cost", &Part::cost, 10);
        f.Add("maxCountInRow", &Part::maxCountInRow, 1);
        f.Add("rows", &Part::rows, 1);
        f.Check(&Part::CheckRows);
    }

    // Resets the stacking fields: the part is in no stack.
    void ClearInfo();
    // Reads the part's size in a stack from its local scale: length x, height y, width z.
    void TakeSizeFromScale();

    PartType partType = PartType::Plank;
    int cost = 10;  // sale value
    // Slots in one row and rows in one layer of a stack. Whole numbers: a row closes when its
    // count reaches them, so a fractional value could never close one.
    int maxCountInRow = 1;
    int rows = 1;

    float width = 1;
    float length = 1;
    float height = 1;

    int numberInRow = -1;
    int row = -1;
    bool isEndRow = false;    // last slot of the last row: the layer is full
    bool isStartRow = false;  // slot 0 of its row
    float localPosY = 0;      // height of the centre in the carrier's stack
    // Where the part rests in its stack (local to the stack's parent), even while it still
    // flies there; stacks that shift parts move this too.
    engine::Vec3 stackSlot{};

protected:
    // A stack divides its layers by these counts; a part with none would never close a row.
    void CheckRows(engine::CheckReport& report) const;
    void OnCreate() override;
};

// How many children a node holding up to `capacity` parts reserves: room for parts still
// landing and for a capacity raised in play, so filling it never allocates.
inline std::size_t HolderRoom(int capacity) {
    constexpr int kLeast = 64;
    return static_cast<std::size_t>(std::max(2 * capacity, kLeast));
}

}  // namespace game

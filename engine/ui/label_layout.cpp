/*
 * Places rectangles greedily, without going back on an earlier choice. A caller runs Clear, then
 * AddLabel and AddObstacle, then Solve, and reads Placement by the index AddLabel returned. Solve
 * sorts indices in order_ and leaves boxes_ alone, so those indices stay valid. For each label
 * FreeSlot proposes slots and IsFree tests them against the obstacles and the filled front of
 * placed_, which is in placing order, not label order.
 */
#include "engine/ui/label_layout.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Slots in label widths (x) and heights (y, up is negative on screen): stacking above reads
// best over a building site, beside comes after.
constexpr Vec2 kSlotSteps[LabelLayout::kSlots] = {{0, 0}, {0, -1},  {0, -2}, {-1, 0},
                                                  {1, 0}, {-1, -1}, {1, -1}, {0, -3}};

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons let rectangles that only share an edge count as apart.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& r, const Rect& bounds) {
    return r.min.x >= bounds.min.x && r.min.y >= bounds.min.y && r.max.x <= bounds.max.x &&
           r.max.y <= bounds.max.y;
}

Rect Shifted(const Rect& r, Vec2 by) {
    return {{r.min.x + by.x, r.min.y + by.y}, {r.max.x + by.x, r.max.y + by.y}};
}

Vec2 SlotOffset(const Rect& r, std::size_t slot) {
    const Vec2 step = kSlotSteps[slot];
    // The gap is added to the label's own size: a 100 by 20 label gets (0, -24) in slot 1 and
    // (-104, -24) in slot 5.
    return {step.x * (r.Width() + LabelLayout::kGap), step.y * (r.Height() + LabelLayout::kGap)};
}

}  // namespace

void LabelLayout::Clear(const Rect& screen) {
    screen_ = screen;
    count_ = 0;
    obstacleCount_ = 0;
}

std::size_t LabelLayout::AddLabel(const LabelBox& box) {
    if (count_ == kCapacity) return kCapacity;
    boxes_[count_] = box;
    placements_[count_] = {};
    return count_++;
}

void LabelLayout::AddObstacle(const Rect& rect, bool movesFixedLabels) {
    if (obstacleCount_ < kObstacles) obstacles_[obstacleCount_++] = {rect, movesFixedLabels};
}

bool LabelLayout::IsFree(const Rect& rect, std::size_t placedSoFar, bool fixed) const {
    for (std::size_t i = 0; i < obstacleCount_; ++i)
        if ((!fixed || obstacles_[i].movesFixedLabels) && Overlap(rect, obstacles_[i].rect))
            return false;
    for (std::size_t i = 0; i < placedSoFar; ++i)
        if (Overlap(rect, placed_[i])) return false;
    return true;
}

std::optional<std::uint8_t> LabelLayout::FreeSlot(const LabelBox& box,
                                                  std::size_t placedSoFar) const {
    // A remembered slot outside the table counts as 0, which also means no preference.
    const std::size_t last = box.slot < kSlots ? box.slot : 0;
    for (std::size_t k = 0; k < kSlots; ++k) {
        // Where it hangs, then the slot it had last, then the others in order.
        std::size_t slot = k;
        // Moves the last slot to second place and shifts those before it down by one, so each slot
        // is still tried once: a last slot of 3 gives 0, 3, 1, 2, 4, 5, 6, 7.
        if (last > 0 && k == 1)
            slot = last;
        else if (last > 0 && k > 1 && k <= last)
            slot = k - 1;
        const Rect at = Shifted(box.rect, SlotOffset(box.rect, slot));
        if (slot > 0 && !screen_.Empty() && !Inside(at, screen_)) continue;
        if (IsFree(at, placedSoFar, box.fixed)) return static_cast<std::uint8_t>(slot);
    }
    return std::nullopt;
}

void LabelLayout::Solve() {
    for (std::size_t i = 0; i < count_; ++i) order_[i] = static_cast<std::uint16_t>(i);
    std::sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(count_),
              [this](std::uint16_t a, std::uint16_t b) {
                  const LabelBox &x = boxes_[a], &y = boxes_[b];
                  if (x.fixed != y.fixed) return x.fixed;
                  if (x.priority != y.priority) return x.priority > y.priority;
                  if (x.depth != y.depth) return x.depth < y.depth;
                  // std::sort does not keep the order of equals, so the index settles ties and
                  // equal labels cannot swap places between runs.
                  return a < b;
              });
    std::size_t placed = 0;
    for (std::size_t n = 0; n < count_; ++n) {
        const std::size_t i = order_[n];
        const LabelBox& box = boxes_[i];
        LabelPlacement& out = placements_[i];
        const std::optional<std::uint8_t> slot = FreeSlot(box, placed);
        if (!slot && box.fixed) {
            // Nowhere free: a fixed label is shown all the same, where it hangs.
            out = {};
            // Recorded even though it overlaps something, so that later labels keep off it.
            placed_[placed++] = box.rect;
            continue;
        }
        out.shown = slot.has_value();
        // A hidden label is not added to placed_, so it takes no room from the labels after it.
        if (!slot) continue;
        const Vec2 offset = SlotOffset(box.rect, *slot);
        out = {offset, true, *slot};
        placed_[placed++] = Shifted(box.rect, offset);
    }
}

}  // namespace engine

#pragma once
// Keeps labels floating over the 3D view (counters, prices, pop-ups) apart on screen, after
// projection. Labels are placed one at a time, the highest priority first, nearer ones first
// among equals; each takes the first of a few slots around where it hangs (where it is, then
// stacked above, then beside) that overlaps neither a label placed before it nor an obstacle
// (the player's figure) and, unless it is where it hangs, lies whole on screen; a label with no
// free slot is hidden. Fixed labels (offers with a
// button) are placed before all others and always shown: where they hang, unless that covers a
// fixed label placed before (a timer over an offer's buttons) or a screen panel, then in the
// first slot free of those (the builder does not move them), or where they hang when none is. After
// where it hangs, a label tries the slot it had last, so a crowd settles instead of flickering
// between slots.
//
// Storage is fixed: one layout holds up to kCapacity labels and kObstacles obstacles and
// allocates nothing; labels beyond that are left where they hang, shown.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/ui/rect.h"

namespace engine {

struct LabelBox {
    Rect rect;              // where it hangs, screen pixels
    int priority = 0;       // higher keeps its place first
    float depth = 0;        // distance from the camera
    bool fixed = false;     // stays where it hangs, shown; the others keep off it
    std::uint8_t slot = 0;  // the slot it had last
};

struct LabelPlacement {
    Vec2 offset;  // from where it hangs, pixels
    bool shown = true;
    std::uint8_t slot = 0;  // which slot it took (remember it for the next frame)
};

class LabelLayout {
public:
    static constexpr std::size_t kCapacity = 128;
    static constexpr std::size_t kObstacles = 16;  // the builder and the HUD's panels
    // Where a label may go, in its own widths and heights from where it hangs.
    static constexpr std::size_t kSlots = 8;
    // Gap kept between labels, pixels.
    static constexpr float kGap = 4;

    // Forgets the labels and obstacles; a label moved from where it hangs stays whole inside
    // `screen` (an empty one: anywhere).
    void Clear(const Rect& screen = {});
    // The label's index, or kCapacity when the layout is full.
    std::size_t AddLabel(const LabelBox& box);
    // A figure (the builder) moves only the labels that are not fixed; a screen panel (the HUD)
    // moves fixed ones too, so an offer's buttons are not hidden under it.
    void AddObstacle(const Rect& rect, bool movesFixedLabels = false);
    // Places every label added since Clear.
    void Solve();
    std::size_t Count() const { return count_; }
    const LabelPlacement& Placement(std::size_t index) const { return placements_[index]; }

private:
    struct Obstacle {
        Rect rect;
        bool movesFixedLabels = false;
    };

    bool IsFree(const Rect& rect, std::size_t placedSoFar, bool fixed) const;
    std::optional<std::uint8_t> FreeSlot(const LabelBox& box, std::size_t placedSoFar) const;

    std::array<LabelBox, kCapacity> boxes_{};
    std::array<LabelPlacement, kCapacity> placements_{};
    std::array<std::uint16_t, kCapacity> order_{};
    std::array<Rect, kCapacity> placed_{};
    std::array<Obstacle, kObstacles> obstacles_{};
    Rect screen_{};
    std::size_t count_ = 0;
    std::size_t obstacleCount_ = 0;
};

}  // namespace engine

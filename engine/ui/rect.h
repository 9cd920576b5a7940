#pragma once
// A rectangle on screen in pixels: x to the right, y down, `min` the top-left corner.

#include <algorithm>

#include "engine/base/math.h"

namespace engine {

struct Rect {
    Vec2 min, max;

    static Rect FromCenter(Vec2 center, Vec2 size) {
        return {{center.x - size.x * 0.5f, center.y - size.y * 0.5f},
                {center.x + size.x * 0.5f, center.y + size.y * 0.5f}};
    }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return {Width(), Height()}; }
    Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Inclusive of the top-left edges, exclusive of the bottom-right ones, so that two
    // rectangles sharing an edge never both contain a point on it.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    Rect Intersect(const Rect& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine

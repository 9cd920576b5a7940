#pragma once
// Where UI nodes lie. Layout works in a canvas's units with y up (an anchored position of
// (0, 15) is 15 units above the anchor); the result is a rectangle in screen pixels, y down.
// A node with a UiRect is placed by its anchors, anchored position, size delta and pivot inside
// its parent's rectangle; a node without one fills its parent. A node's local scale (x and y)
// scales it and its subtree about its pivot; rotations are not applied to UI.

#include <optional>

#include "engine/ui/rect.h"

namespace engine {

class Camera;
class Canvas;
class Node;
class UiRect;

// A rectangle in layout units, y up.
struct UnitRect {
    Vec2 min, max;
    Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
    Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
};

// Layout units of one frame to screen pixels.
struct UiMapping {
    Vec2 origin;             // the pixel of the unit point (0, 0)
    Vec2 scale{1.0f, 1.0f};  // pixels per unit along x and y

    Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y - p.y * scale.y}; }
    Vec2 ToUnits(Vec2 pixel) const;
    Rect ToScreen(const UnitRect& r) const;
};

struct UiPlacement {
    UnitRect rect;  // the node's rectangle in its parent's units
    Vec2 pivot{0.5f, 0.5f};
    UiMapping mapping;  // for this node and its children: includes the node's own scale
    Rect screen;        // the node's rectangle on screen

    // The pivot point in the parent's units.
    Vec2 PivotPoint() const {
        return {Lerp(rect.min.x, rect.max.x, pivot.x), Lerp(rect.min.y, rect.max.y, pivot.y)};
    }
};

// The placement of a root canvas on a screen of this size, as `camera` sees it (world-space
// canvases); none for a world-space canvas without a camera or behind it. `depth` receives the
// distance in front of the camera.
std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, Vec2 screen, const Camera* camera,
                                       float* depth = nullptr);
// The same with the UiRect of the canvas's node in hand (null when it has none), for a caller
// that keeps it rather than asking the node every frame.
std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, const UiRect* rect, Vec2 screen,
                                       const Camera* camera, float* depth = nullptr);
// The same as the main camera sees it.
std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, Vec2 screen);
// The placement of `node` inside its parent's placement.
UiPlacement PlaceChild(const UiPlacement& parent, const Node& node);
// The same with the node's UiRect in hand (null when it has none).
UiPlacement PlaceChild(const UiPlacement& parent, const Node& node, const UiRect* rect);
// The placement of any node under a canvas, found by walking up to the root canvas (as the
// main camera sees it).
std::optional<UiPlacement> PlaceNode(const Node& node, Vec2 screen);
// The same below a root canvas already in hand (at or above `node`); none when `node` is not
// under it.
std::optional<UiPlacement> PlaceNode(const Node& node, const Canvas& root, Vec2 screen);
// The root canvas above (or at) a node; null when it is on no canvas.
Canvas* RootCanvasOf(const Node& node);

}  // namespace engine

#pragma once
// Putting a screen-overlay element over a pixel: the guidance pointers follow world objects
// (projected by the main camera) and widgets of other canvases, so they work in screen pixels
// and convert to their own parent's layout units (y up) here.

#include <optional>

#include "engine/base/math.h"

namespace engine {
class Camera;
class Node;
class UiRect;
}  // namespace engine

namespace game {

// The screen pixel (y down) of a world point and its depth in front of the camera (negative:
// behind it).
engine::Vec3 ScreenPointOf(const engine::Camera& camera, engine::Vec3 world);

// Where a UI node's pivot is on screen; none when it is on no canvas.
std::optional<engine::Vec2> PivotPixelOf(const engine::Node& node);
// The size of a UI node's rectangle as laid out, in its parent's units; none when it is on no
// canvas.
std::optional<engine::Vec2> UnitSizeOf(const engine::Node& node);
// The middle of a UI node's rectangle on screen (a world-space canvas's widget as the camera
// sees it); none when it is on no canvas.
std::optional<engine::Vec2> CentrePixelOf(const engine::Node& node);

// Moves `rect` so that its pivot lies on `pixel`, then by `unitOffset` in its parent's units.
// False (nothing moved) when the rect's parent is on no canvas.
bool AnchorAtPixel(engine::UiRect& rect, engine::Vec2 pixel, engine::Vec2 unitOffset = {});

}  // namespace game

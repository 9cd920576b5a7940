#pragma once
// One frame's UI, flattened: every graphic of every visible canvas in drawing order, with
// where it lies, how it is clipped and tinted, and whether it takes presses. Drawing walks it
// forwards; hit testing walks it backwards, so the last drawn is the first hit.

#include <utility>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Canvas;
class Graphic;
class Node;
class UiWidget;

struct UiElement {
    Node* node = nullptr;
    Graphic* graphic = nullptr;   // null: a widget's bare area (a widget with no graphic)
    Rect rect;                    // screen pixels
    Rect clip;                    // what of it may be seen and pressed
    float pixelScale = 1;         // pixels per layout unit
    Color tint = Color::White();  // widget state colour and group alpha
    bool hittable = true;         // takes presses (raycast target, groups block raycasts)
};

struct UiFrame {
    std::vector<UiElement> elements;
    // The builder's working lists, kept with the frame so that building it again reuses them.
    std::vector<std::pair<const Graphic*, Color>> tints;
    std::vector<Graphic*> graphics;  // of the nodes being visited, innermost last
};

// A root canvas where it lies this frame.
struct PlacedCanvas {
    Canvas* canvas;
    UiPlacement placement;
    float alpha = 1;  // of the whole canvas (a world label's fade)
};

// Builds the frame for these root canvases, in their order, on a screen of this size.
void BuildUiFrame(const std::vector<PlacedCanvas>& roots, Vec2 screen, UiFrame& frame);
// The topmost element taking presses at a pixel; null when the pixel is on no UI.
const UiElement* HitTest(const UiFrame& frame, Vec2 pixel);
// The nearest enabled widget at or above an element's node, up to its root canvas.
UiWidget* WidgetOf(const Node& node);
// Whether a widget takes presses now: itself and every canvas group above it allow them.
bool AcceptsPresses(const UiWidget& widget);

}  // namespace engine

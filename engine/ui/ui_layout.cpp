/*
 * Computes where canvases and their nodes lie, as a rectangle in layout units plus a mapping from
 * those units to pixels. PlaceCanvas makes the first placement from the screen or the camera, and
 * PlaceChild derives each further one from its parent's. PlaceNode chains the two for a single
 * node, and so repeats the work for all its ancestors on each call.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

constexpr Vec2 kDefaultWorldCanvasSize{100, 100};

// A node scaled to zero has no inverse mapping; its units come out as 0 instead of infinity.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-9f ? a / b : 0.0f;
}

// How far to move a span [lo, hi] so that it lies within [0, size]; a span longer than the
// screen keeps its start on it.
float IntoRange(float lo, float hi, float size) {
    if (lo < 0) return -lo;
    // On a screen of 100, a span of 90 to 120 moves by -20 to 70 to 100. A span of 30 to 160 is
    // too long, so it moves by only -30 and starts at 0.
    if (hi > size) return std::max(size - hi, -lo);
    return 0;
}

}  // namespace

Vec2 UiMapping::ToUnits(Vec2 pixel) const {
    return {SafeDivide(pixel.x - origin.x, scale.x), SafeDivide(origin.y - pixel.y, scale.y)};
}

Rect UiMapping::ToScreen(const UnitRect& r) const {
    // The y flip swaps top and bottom, and a negative scale swaps the sides again, so the corners
    // are sorted per axis.
    const Vec2 a = ToScreen(r.min), b = ToScreen(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, Vec2 screen, const Camera* camera,
                                       float* depth) {
    const UiRect* rect =
        canvas.Mode() == CanvasMode::WorldSpace ? canvas.GetNode().GetComponent<UiRect>() : nullptr;
    return PlaceCanvas(canvas, rect, screen, camera, depth);
}

std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, const UiRect* ui, Vec2 screen,
                                       const Camera* camera, float* depth) {
    UiPlacement p;
    if (canvas.Mode() == CanvasMode::ScreenSpace) {
        const float f = canvas.ScaleFactor(screen);
        p.rect = {{0, 0}, {screen.x / f, screen.y / f}};
        p.pivot = {0, 0};
        // Unit (0, 0) is the bottom-left pixel. With a factor of 2 on 1920 by 1080 the canvas is
        // 960 by 540 units, and unit y 540 maps to pixel 1080 - 540 * 2 = 0, the top.
        p.mapping = {{0, screen.y}, {f, f}};
        p.screen = {{0, 0}, screen};
        if (depth) *depth = 0;
        return p;
    }
    if (!camera) return std::nullopt;
    const Node& node = canvas.GetNode();
    const Vec3 at = camera->WorldToScreenPoint(node.Position(), screen);
    // Also keeps the division by at.z below away from zero for a positive near distance; depth is
    // left unwritten.
    if (at.z <= camera->Near()) return std::nullopt;
    if (depth) *depth = at.z;

    float k = canvas.ScaleFactor(screen);
    if (canvas.ScalesWithDistance()) {
        // Pixels per world unit at distance 1. A height of 1080 and a field of view of 90 degrees
        // give 540; at distance 10 with a unit size of 0.01, k is 0.54.
        const float focal = screen.y * 0.5f / std::tan(camera->FieldOfView() * kDeg2Rad * 0.5f);
        k = canvas.WorldUnitSize() * focal / at.z;
    }
    const Vec3 s = node.LossyScale();
    const Vec2 size = ui ? ui->SizeDelta() : kDefaultWorldCanvasSize;
    p.pivot = ui ? ui->Pivot() : Vec2{0.5f, 0.5f};
    // Laid out around the pivot, so that unit (0, 0) is the pivot and falls on the node's
    // projected point.
    p.rect = {{-size.x * p.pivot.x, -size.y * p.pivot.y},
              {size.x * (1 - p.pivot.x), size.y * (1 - p.pivot.y)}};
    p.mapping = {{at.x, at.y}, {k * std::fabs(s.x), k * std::fabs(s.y)}};
    p.screen = p.mapping.ToScreen(p.rect);
    if (canvas.KeepsOnScreen()) {
        const Vec2 shift{IntoRange(p.screen.min.x, p.screen.max.x, screen.x),
                         IntoRange(p.screen.min.y, p.screen.max.y, screen.y)};
        // The origin has to move with the rectangle, since children are placed through the
        // mapping.
        p.mapping.origin = p.mapping.origin + shift;
        p.screen = {p.screen.min + shift, p.screen.max + shift};
    }
    return p;
}

std::optional<UiPlacement> PlaceCanvas(const Canvas& canvas, Vec2 screen) {
    return PlaceCanvas(canvas, screen, Camera::Main());
}

UiPlacement PlaceChild(const UiPlacement& parent, const Node& node) {
    return PlaceChild(parent, node, node.GetComponent<UiRect>());
}

UiPlacement PlaceChild(const UiPlacement& parent, const Node& node, const UiRect* ui) {
    UiPlacement p;
    p.rect = ui ? ui->Resolve(parent.rect) : parent.rect;
    p.pivot = ui ? ui->Pivot() : Vec2{0.5f, 0.5f};
    const Vec3 s = node.LocalScale();
    const Vec2 pv = p.PivotPoint();
    const UiMapping& m = parent.mapping;
    p.mapping.scale = {m.scale.x * s.x, m.scale.y * s.y};
    // Keeps the pivot on its pixel while scaling. With parent origin 0 and scale 2, a pivot at 50
    // lies at pixel 100; a local scale of 0.5 gives origin 50 and scale 1, and 50 + 50 is again
    // 100.
    p.mapping.origin = {m.origin.x + pv.x * m.scale.x * (1 - s.x),
                        m.origin.y - pv.y * m.scale.y * (1 - s.y)};
    p.screen = p.mapping.ToScreen(p.rect);
    return p;
}

Canvas* RootCanvasOf(const Node& node) {
    Canvas* root = nullptr;
    // Each canvas found replaces the one before, so the topmost is returned, enabled or not.
    for (const Node* n = &node; n; n = n->Parent())
        if (Canvas* c = n->GetComponent<Canvas>()) root = c;
    return root;
}

// Down from the canvas to the node, by recursion rather than a list of the nodes between.
std::optional<UiPlacement> PlaceNode(const Node& node, const Canvas& root, Vec2 screen) {
    if (&node == &root.GetNode()) return PlaceCanvas(root, screen);
    const Node* parent = node.Parent();
    if (!parent) return std::nullopt;
    const std::optional<UiPlacement> above = PlaceNode(*parent, root, screen);
    if (!above) return std::nullopt;
    return PlaceChild(*above, node);
}

std::optional<UiPlacement> PlaceNode(const Node& node, Vec2 screen) {
    const Canvas* canvas = RootCanvasOf(node);
    if (!canvas) return std::nullopt;
    return PlaceNode(node, *canvas, screen);
}

}  // namespace engine

/*
 * Converts between screen pixels and the layout units of UI nodes by laying out afresh the chain
 * from a node's root canvas down to the node. The size and position queries and AnchorAtPixel
 * share that walk; nothing is cached, so a result holds only for the current screen size and
 * layout. World points skip the walk and go through the camera's projection.
 */
#include "game/guidance/screen_anchor.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace game {
namespace {

// The placement of a node under `root`, walking up by recursion so that per-frame callers
// allocate nothing.
std::optional<engine::UiPlacement> Place(const engine::Node& node, const engine::Canvas& root) {
    if (&node == &root.GetNode()) return engine::PlaceCanvas(root, engine::Screen::Size());
    if (!node.Parent()) return std::nullopt;
    // A child's rectangle is worked out from its parent's placement, so the recursion reaches the
    // root canvas before any PlaceChild runs. Running out of parents means the node is not under
    // this root.
    std::optional<engine::UiPlacement> parent = Place(*node.Parent(), root);
    if (!parent) return std::nullopt;
    return engine::PlaceChild(*parent, node);
}

std::optional<engine::UiPlacement> Place(const engine::Node& node) {
    const engine::Canvas* root = engine::RootCanvasOf(node);
    return root ? Place(node, *root) : std::nullopt;
}

}  // namespace

engine::Vec3 ScreenPointOf(const engine::Camera& camera, engine::Vec3 world) {
    return camera.WorldToScreenPoint(world);
}

std::optional<engine::Vec2> PivotPixelOf(const engine::Node& node) {
    const std::optional<engine::UiPlacement> p = Place(node);
    if (!p) return std::nullopt;
    return p->mapping.ToScreen(p->PivotPoint());
}

std::optional<engine::Vec2> UnitSizeOf(const engine::Node& node) {
    const std::optional<engine::UiPlacement> p = Place(node);
    if (!p) return std::nullopt;
    return p->rect.Size();
}

std::optional<engine::Vec2> CentrePixelOf(const engine::Node& node) {
    const std::optional<engine::UiPlacement> p = Place(node);
    if (!p) return std::nullopt;
    return p->screen.Center();
}

bool AnchorAtPixel(engine::UiRect& rect, engine::Vec2 pixel, engine::Vec2 unitOffset) {
    const engine::Node* parent = rect.GetNode().Parent();
    if (!parent) return false;
    const std::optional<engine::UiPlacement> p = Place(*parent);
    if (!p) return false;
    // The pivot lands at anchorMin + span · pivot + anchored position (see UiRect::Resolve).
    const engine::UnitRect& r = p->rect;
    const engine::Vec2 size = r.Size();
    // For a parent 200 units wide with x from -100, anchors 0.25 and 0.75 and pivot 0.5, these
    // give 50, 150 and a pivot at 100. A pixel at unit x 30 then needs an anchored x of 30 + 100 -
    // 100 = 30.
    const engine::Vec2 aMin{size.x * rect.AnchorMin().x, size.y * rect.AnchorMin().y};
    const engine::Vec2 aMax{size.x * rect.AnchorMax().x, size.y * rect.AnchorMax().y};
    const engine::Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * rect.Pivot().x,
                               aMin.y + (aMax.y - aMin.y) * rect.Pivot().y};
    const engine::Vec2 units = p->mapping.ToUnits(pixel);
    // The parent's children are laid out from its own rectangle's minimum corner.
    rect.SetAnchoredPosition(units - r.min - pivotAt + unitOffset);
    return true;
}

}  // namespace game

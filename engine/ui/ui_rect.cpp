/*
 * Resolves a node's anchors, offset and size delta against its parent's rectangle. Size, SetSize
 * and ScreenRect place the ancestors anew on each call, using the main camera and the current
 * screen size.
 */
#include "engine/ui/ui_rect.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(UiRect)

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The parent's rectangle in its own units; a parent on no canvas counts as a point.
UnitRect ParentRect(const Node& node) {
    const Node* parent = node.Parent();
    if (!parent) return {};
    const auto p = PlaceNode(*parent, Screen::Size());
    return p ? p->rect : UnitRect{};
}
}  // namespace

UnitRect UiRect::Resolve(const UnitRect& parent) const {
    const Vec2 parentSize = parent.Size();
    const Vec2 aMin = parent.min + Mul(_anchorMin, parentSize);
    const Vec2 aMax = parent.min + Mul(_anchorMax, parentSize);
    // For a parent 0 to 200 wide with anchors 0 and 1, pivot 0.5, no offset and a delta of -20:
    // span 200, size 180, pivot point 100, result 10 to 190.
    const Vec2 span = aMax - aMin;
    const Vec2 size = span + _sizeDelta;
    const Vec2 pivotPoint = aMin + Mul(span, _pivot) + _anchoredPosition;
    const Vec2 min = pivotPoint - Mul(size, _pivot);
    return {min, min + size};
}

Vec2 UiRect::Size() const {
    return Resolve(ParentRect(GetNode())).Size();
}

void UiRect::SetSize(Vec2 size) {
    // With the same anchors, a wanted width of 150 stores a delta of -50.
    const Vec2 span = Mul(_anchorMax - _anchorMin, ParentRect(GetNode()).Size());
    _sizeDelta = size - span;
}

Rect UiRect::ScreenRect() const {
    const auto p = PlaceNode(GetNode(), Screen::Size());
    return p ? p->screen : Rect{};
}

}  // namespace engine

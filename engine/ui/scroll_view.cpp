/*
 * Scrolls by changing the content's anchored position and stores no scroll position of its own:
 * Measure takes both rectangles from the layout, and the normalized position is worked out from
 * them on demand. Drags and the wheel pass through MoveBy, while the glide in OnUpdate sets its
 * target directly; both end in SetNormalizedPosition, which clamps, moves the content and
 * notifies. A drag builds up velocity_, which OnUpdate spends once dragging_ is cleared.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollView)

namespace {
// An axis with nothing to scroll gives 0 here instead of dividing by zero.
float Ratio(float a, float b) {
    return b > 1e-6f ? a / b : 0.0f;
}
constexpr float kStopSpeed = 1e-3f;
}  // namespace

bool ScrollView::Measure(Geometry& g) const {
    if (!_content) return false;
    const Node& viewNode = _viewport ? _viewport->GetNode() : GetNode();
    const auto view = PlaceNode(viewNode, Screen::Size());
    const auto content = PlaceNode(_content->GetNode(), Screen::Size());
    if (!view || !content) return false;
    g.view = view->screen;
    g.content = content->screen;
    g.extent = {std::max(0.0f, g.content.Width() - g.view.Width()),
                std::max(0.0f, g.content.Height() - g.view.Height())};
    g.pixelsPerUnit = {std::fabs(view->mapping.scale.x), std::fabs(view->mapping.scale.y)};
    return true;
}

Vec2 ScrollView::NormalizedPosition() const {
    Geometry g;
    if (!Measure(g)) return {};
    // Screen y runs down, so the vertical position is taken from the bottom edges: a view from 100
    // to 300 over content from 50 to 450 has an extent of 200 and reads (450 - 300) / 200 = 0.75.
    return {Clamp01(Ratio(g.view.min.x - g.content.min.x, g.extent.x)),
            Clamp01(Ratio(g.content.max.y - g.view.max.y, g.extent.y))};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Geometry g;
    if (!Measure(g)) return;
    const Vec2 before = NormalizedPosition();
    position = {Clamp01(position.x), Clamp01(position.y)};
    // Pixels the content must move, then the same in its parent's layout units.
    const float dx = (g.view.min.x - position.x * g.extent.x) - g.content.min.x;
    // Solves the formula of NormalizedPosition for the content's edge: with a view bottom of 300,
    // an extent of 200 and a content bottom of 450, position 0.25 wants the bottom at 350, so dy
    // is -100.
    const float dy = (g.view.max.y + position.y * g.extent.y) - g.content.max.y;
    const Node* parent = _content->GetNode().Parent();
    const auto placed = parent ? PlaceNode(*parent, Screen::Size()) : std::nullopt;
    if (!placed) return;
    const Vec2 k = placed->mapping.scale;
    // Layout y points up, hence the minus: a dy of -100 at scale 2 raises the content by 50 units.
    _content->SetAnchoredPosition(_content->AnchoredPosition() +
                                  Vec2{Ratio(dx, k.x), -Ratio(dy, k.y)});
    // Measured again after the move, so listeners get the position the layout really has.
    const Vec2 after = NormalizedPosition();
    if (!(after == before)) onValueChanged_.Invoke(after);
}

UnitRect ScrollView::BoundsInViewport(const Node& node) const {
    Geometry g;
    const auto placed = PlaceNode(node, Screen::Size());
    if (!Measure(g) || !placed) return {};
    const Rect& r = placed->screen;
    const Vec2 k = g.pixelsPerUnit;
    // The flip of y makes the lower screen edge, r.max.y, the minimum of the result.
    return {{Ratio(r.min.x - g.view.min.x, k.x), Ratio(g.view.max.y - r.max.y, k.y)},
            {Ratio(r.max.x - g.view.min.x, k.x), Ratio(g.view.max.y - r.min.y, k.y)}};
}

Vec2 ScrollView::ViewportSize() const {
    Geometry g;
    if (!Measure(g)) return {};
    return {Ratio(g.view.Width(), g.pixelsPerUnit.x), Ratio(g.view.Height(), g.pixelsPerUnit.y)};
}

Vec2 ScrollView::ContentSize() const {
    Geometry g;
    if (!Measure(g)) return {};
    return {Ratio(g.content.Width(), g.pixelsPerUnit.x),
            Ratio(g.content.Height(), g.pixelsPerUnit.y)};
}

Vec2 ScrollView::MoveBy(Vec2 pixels) {
    Geometry g;
    if (!Measure(g)) return {};
    const Vec2 before = NormalizedPosition();
    Vec2 target = before;
    // Dragging the content left shows more of its right side: the position grows.
    if (_horizontal) target.x -= Ratio(pixels.x, g.extent.x);
    if (_vertical) target.y += Ratio(pixels.y, g.extent.y);
    SetNormalizedPosition(target);
    // The change is taken after clamping, so a drag against an edge adds no speed.
    return NormalizedPosition() - before;
}

void ScrollView::OnPointerDown(const PointerInfo& /*pointer*/) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollView::OnPointerDrag(const PointerInfo& pointer) {
    const Vec2 change = MoveBy(pointer.delta);
    // The floor on dt avoids a division by zero and limits the speed a very short frame can
    // produce.
    const float dt = std::max(Time::UnscaledDeltaTime(), 1.0f / 240.0f);
    // Averages the old speed with the new one to smooth jitter: from rest, a change of 0.01 in
    // 0.02 s is 0.5 per second and leaves 0.25.
    velocity_ = velocity_ * 0.5f + change * (0.5f / dt);
}

void ScrollView::OnPointerUp(const PointerInfo& /*pointer*/, bool /*inside*/) {
    dragging_ = false;
    if (!_inertia) velocity_ = {};
}

bool ScrollView::OnScroll(float delta) {
    if (!_vertical && !_horizontal) return false;
    velocity_ = {};
    // Vertical wins when both axes are on. A positive delta moves towards the top, or towards the
    // right edge in a horizontal view.
    MoveBy(_vertical ? Vec2{0, delta * _scrollSensitivity} : Vec2{-delta * _scrollSensitivity, 0});
    return true;
}

void ScrollView::OnUpdate() {
    if (dragging_ || (std::fabs(velocity_.x) < kStopSpeed && std::fabs(velocity_.y) < kStopSpeed))
        return;
    // Menus glide in real time, also while the game is paused.
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 before = NormalizedPosition();
    SetNormalizedPosition(before + velocity_ * dt);
    const Vec2 moved = NormalizedPosition() - before;
    // An edge stops the glide along its axis.
    if (std::fabs(moved.x) < std::fabs(velocity_.x * dt) * 0.5f) velocity_.x = 0;
    // Less than half the requested step means that clamping cut it short.
    if (std::fabs(moved.y) < std::fabs(velocity_.y * dt) * 0.5f) velocity_.y = 0;
    // The power of dt makes the decay independent of frame rate: two steps of 0.5 s multiply to
    // the same factor as one of 1 s.
    velocity_ = velocity_ * std::pow(_decelerationRate, dt);
}

}  // namespace engine

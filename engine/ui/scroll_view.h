#pragma once
// A content rectangle larger than its viewport, moved by dragging or the mouse wheel. The
// scroll position is normalised per axis: 0 shows the content's left or bottom edge, 1 its
// right or top edge; it is read from where the content lies, so moving the content by other
// means moves the position too. Give the viewport a RectMask to clip what lies outside it.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widget.h"

namespace engine {

class UiRect;

class ScrollView : public UiWidget {
    ENGINE_COMPONENT(ScrollView)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_content", &ScrollView::_content);
        f.Add("_viewport", &ScrollView::_viewport).Optional();  // default: the view's own rect
        f.Add("_horizontal", &ScrollView::_horizontal, true);
        f.Add("_vertical", &ScrollView::_vertical, true);
        f.Add("_inertia", &ScrollView::_inertia, true);
        // The fraction of the glide speed kept after one second.
        f.Add("_decelerationRate", &ScrollView::_decelerationRate, 0.135f);
        f.Add("_scrollSensitivity", &ScrollView::_scrollSensitivity, 30.0f);  // pixels per notch
    }

    Vec2 NormalizedPosition() const;
    // Clamped to 0..1 on each axis; listeners hear it when it changes.
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, NormalizedPosition().y});
    }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({NormalizedPosition().x, y});
    }
    Signal<Vec2>& OnValueChanged() { return onValueChanged_; }

    // A node's bounds in the viewport's layout units, measured from the viewport's lower-left
    // corner (so the viewport's centre is ViewportSize() / 2).
    UnitRect BoundsInViewport(const Node& node) const;
    Vec2 ViewportSize() const;
    Vec2 ContentSize() const;
    UiRect* Content() const { return _content; }
    void StopMovement() { velocity_ = {}; }

    bool FollowsDrags() const override { return true; }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerDrag(const PointerInfo& pointer) override;
    void OnPointerUp(const PointerInfo& pointer, bool inside) override;
    void OnPointerCancel() override { dragging_ = false; }
    bool OnScroll(float delta) override;

protected:
    void OnUpdate() override;

private:
    struct Geometry {
        Rect view, content;  // screen pixels
        Vec2 extent;         // how far the content can move, pixels
        Vec2 pixelsPerUnit;
    };
    bool Measure(Geometry& g) const;
    // Moves by a pixel offset (screen directions) within the limits; returns the change of
    // the normalised position.
    Vec2 MoveBy(Vec2 pixels);

    UiRect* _content;
    UiRect* _viewport;
    bool _horizontal;
    bool _vertical;
    bool _inertia;
    float _decelerationRate;
    float _scrollSensitivity;
    bool dragging_ = false;
    Vec2 velocity_;  // normalised units per second
    Signal<Vec2> onValueChanged_;
};

}  // namespace engine

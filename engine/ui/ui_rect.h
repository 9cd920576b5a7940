#pragma once
// The layout rectangle of a UI node (see ui_layout.h): anchors as fractions of the parent's
// rectangle, the pivot's offset from the anchors, the size beyond the anchors' span, and the
// pivot as a fraction of the node's own rectangle.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class UiRect : public Component {
    ENGINE_COMPONENT(UiRect)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_anchorMin", &UiRect::_anchorMin, Vec2{0.5f, 0.5f});
        f.Add("_anchorMax", &UiRect::_anchorMax, Vec2{0.5f, 0.5f});
        f.Add("_anchoredPosition", &UiRect::_anchoredPosition, Vec2{0, 0});
        f.Add("_sizeDelta", &UiRect::_sizeDelta, Vec2{100, 100});
        f.Add("_pivot", &UiRect::_pivot, Vec2{0.5f, 0.5f});
    }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vec2 a) { _anchorMin = a; }
    void SetAnchorMax(Vec2 a) { _anchorMax = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { _anchoredPosition = p; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 s) { _sizeDelta = s; }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 p) { _pivot = p; }

    // The node's rectangle in its parent's units, given the parent's rectangle.
    UnitRect Resolve(const UnitRect& parent) const;
    // The node's actual size in layout units (anchors resolved against the parent).
    Vec2 Size() const;
    // Sets the actual size, keeping the anchors: the size delta absorbs the difference.
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }
    // Where the node is on screen now, in pixels; empty when it is on no canvas.
    Rect ScreenRect() const;

private:
    Vec2 _anchorMin;
    Vec2 _anchorMax;
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta;
    Vec2 _pivot;
};

}  // namespace engine

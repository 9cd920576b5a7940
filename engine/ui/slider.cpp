/*
 * Holds a value between two limits and shows it by moving the anchors of the fill and the handle.
 * Pointer positions become a fraction of the track in FollowPointer and reach Set through
 * SetNormalizedValue and SetValue. Set conforms the value, stops if nothing changed, updates the
 * visuals and only then notifies, so listeners find the anchors already in place.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::OnCreate() {
    _value = Conform(_value);
    UpdateVisuals();
}

float Slider::Conform(float value) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    value = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Conform(value);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float min) {
    _minValue = min;
    Set(_value, true);
    // Set returns early when the value stays the same, yet its fraction of the range has changed:
    // 5 in 0 to 10 is 0.5, in -10 to 10 it is 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    _maxValue = max;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    // Equal limits read as 0 instead of dividing by zero.
    return std::fabs(range) < 1e-9f ? 0.0f : Clamp01((_value - _minValue) / range);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(_minValue, _maxValue, Clamp01(t)));
}

void Slider::FollowPointer(Vec2 pixel) {
    // The track is the rectangle the handle (or else the fill) moves in.
    const UiRect* moving = _handleRect ? _handleRect : _fillRect;
    const Node* track =
        moving && moving->GetNode().Parent() ? moving->GetNode().Parent() : &GetNode();
    const auto placed = PlaceNode(*track, Screen::Size());
    if (!placed || placed->screen.Empty()) return;
    const Rect& r = placed->screen;
    // Vertical tracks are measured from the bottom, as screen y runs down: pixel 250 on a track
    // from 100 to 300 gives 0.25, or 0.75 once reversed.
    float t =
        Vertical(_direction) ? (r.max.y - pixel.y) / r.Height() : (pixel.x - r.min.x) / r.Width();
    if (Reversed(_direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reversed = Reversed(_direction);
    // Returns a reference, so writing through it changes only the sliding axis and the other
    // anchors are kept.
    const auto axis = [this](Vec2& v) -> float& { return Vertical(_direction) ? v.y : v.x; };
    if (_fillRect) {
        Vec2 lo = _fillRect->AnchorMin(), hi = _fillRect->AnchorMax();
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        axis(lo) = reversed ? 1 - t : 0;
        axis(hi) = reversed ? 1 : t;
        _fillRect->SetAnchors(lo, hi);
    }
    if (_handleRect) {
        Vec2 lo = _handleRect->AnchorMin(), hi = _handleRect->AnchorMax();
        axis(lo) = axis(hi) = reversed ? 1 - t : t;
        _handleRect->SetAnchors(lo, hi);
    }
}

}  // namespace engine

#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle whose anchors
// the slider sets, and dragged by a pointer. The value is always clamped to the range (and
// rounded with `_wholeNumbers`); listeners hear it only when it actually changes.

#include "engine/events/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTraits<SliderDirection> {
    static constexpr std::string_view kName = "SliderDirection";
    static constexpr EnumEntry<SliderDirection> kEntries[] = {
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"}};
};

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider)
public:
    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
        f.Add("_minValue", &Slider::_minValue, 0.0f);
        f.Add("_maxValue", &Slider::_maxValue, 1.0f);
        f.Add("_value", &Slider::_value, 0.0f);
        f.Add("_wholeNumbers", &Slider::_wholeNumbers, false);
        f.Add("_direction", &Slider::_direction, SliderDirection::LeftToRight);
        f.Add("_fillRect", &Slider::_fillRect).Optional();
        f.Add("_handleRect", &Slider::_handleRect).Optional();
    }

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Changing the range clamps the value again (and notifies if that changes it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    // The value as a fraction of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Signal<float>& OnValueChanged() { return onValueChanged_; }

    bool FollowsDrags() const override { return true; }
    void OnPointerDown(const PointerInfo& pointer) override { FollowPointer(pointer.position); }
    void OnPointerDrag(const PointerInfo& pointer) override { FollowPointer(pointer.position); }

protected:
    void OnCreate() override;

private:
    float Conform(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(Vec2 pixel);
    void UpdateVisuals();

    float _minValue;
    float _maxValue;
    float _value;
    bool _wholeNumbers;
    SliderDirection _direction;
    UiRect* _fillRect;
    UiRect* _handleRect;
    Signal<float> onValueChanged_;
};

}  // namespace engine

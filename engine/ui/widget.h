#pragma once
// Base of the components that take pointer input (buttons, toggles, sliders, input fields,
// scroll views, joysticks). The UI system finds the widget at or above the graphic a pointer
// lands on and tells it what the pointer does.

#include "engine/base/math.h"
#include "engine/ui/ui_component.h"

namespace engine {

struct PointerInfo {
    int pointerId = 0;
    Vec2 position;       // pixels
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the last call, pixels
};

class UiWidget : public UiComponent {
public:
    UiRole Role() const override { return UiRole::Widget; }
    // Whether the widget itself accepts presses; canvas groups above it may still refuse them.
    virtual bool Interactable() const { return true; }
    // Widgets that follow a dragging finger (sliders, joysticks, scroll views). A press on any
    // other widget that turns into a drag is handed to the nearest such widget above it.
    virtual bool FollowsDrags() const { return false; }
    virtual void OnPointerDown(const PointerInfo& /*pointer*/) {}
    virtual void OnPointerDrag(const PointerInfo& /*pointer*/) {}
    // `inside`: released over the widget, which makes a click of a press.
    virtual void OnPointerUp(const PointerInfo& /*pointer*/, bool /*inside*/) {}
    // The press was handed over to a dragging widget.
    virtual void OnPointerCancel() {}
    // Mouse wheel over the widget; false lets the widgets above have it.
    virtual bool OnScroll(float /*delta*/) { return false; }

    // Held by a pointer now.
    bool IsPressed() const { return pressedBy_ > 0; }

private:
    friend class UiSystem;
    int pressedBy_ = 0;
};

}  // namespace engine

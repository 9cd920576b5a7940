#pragma once
// The hose overlay of a fire being put out: the joystick that aims the hose and the slider of
// how much fire is left (1 when the hosing starts, 0 when it is out).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class Joystick;
class Slider;
}  // namespace engine

namespace game {

class FireMechanicJoystickCanvas final : public engine::Component {
    ENGINE_COMPONENT(FireMechanicJoystickCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_joystick", &FireMechanicJoystickCanvas::_joystick);
        f.Add("_slider", &FireMechanicJoystickCanvas::_slider);
        f.Add("_selfCanvas", &FireMechanicJoystickCanvas::_selfCanvas);
    }

    engine::Joystick* Joystick() const { return _joystick; }
    void SetSliderValue(float value);
    void ToggleSlider(bool shown);
    void ToggleCanvas(bool shown);

private:
    engine::Joystick* _joystick = nullptr;
    engine::Slider* _slider = nullptr;
    engine::Canvas* _selfCanvas = nullptr;
};

}  // namespace game

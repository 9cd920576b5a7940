/*
 * Passes the hose controller's overlay requests on to the engine's slider and canvas.
 */
#include "game/mechanics/fire_mechanic_joystick_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FireMechanicJoystickCanvas)

void FireMechanicJoystickCanvas::SetSliderValue(float value) {
    // Written silently, so value listeners on the slider do not react to the countdown.
    _slider->SetValueWithoutNotify(value);
}

void FireMechanicJoystickCanvas::ToggleSlider(bool shown) {
    _slider->GetNode().SetActive(shown);
}

void FireMechanicJoystickCanvas::ToggleCanvas(bool shown) {
    // Switches the canvas component, not its node, which stays active.
    _selfCanvas->SetEnabled(shown);
}

}  // namespace game

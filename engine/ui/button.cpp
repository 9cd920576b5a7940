/*
 * Registers both components and holds the toggle's state changes: the state and the check mark are
 * updated before the listeners are called.
 */
#include "engine/ui/button.h"

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)
ENGINE_REGISTER_COMPONENT(Toggle)

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (_checkmark) _checkmark->SetEnabled(_isOn);
}

}  // namespace engine

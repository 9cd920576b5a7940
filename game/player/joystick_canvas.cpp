/*
 * While enabled, turns each TOGGLE_JOYSTICK message into full or zero alpha on the joystick
 * images.
 */
#include "game/player/joystick_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/image.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JoystickCanvas)

void JoystickCanvas::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::TOGGLE_JOYSTICK, this,
                                             &JoystickCanvas::ToggleJoystick);
}

void JoystickCanvas::OnDisable() {
    // Key, object and method match those given in OnEnable, so that registration is the one
    // removed. Toggles sent while this component is disabled are not applied later.
    engine::EventBus::Instance().RemoveListener(MessagesKeys::TOGGLE_JOYSTICK, this,
                                                &JoystickCanvas::ToggleJoystick);
}

void JoystickCanvas::ToggleJoystick(bool state) {
    for (engine::Image* image : _joystickImages)
        if (image) image->SetAlpha(state ? 1.0f : 0.0f);
}

}  // namespace game

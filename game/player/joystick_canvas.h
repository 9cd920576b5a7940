#pragma once
// Shows and hides the movement joystick (TOGGLE_JOYSTICK). Only its look changes: the stick
// still steers while hidden, and whoever hides it locks the movement separately if need be.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace game {

class JoystickCanvas final : public engine::Component {
    ENGINE_COMPONENT(JoystickCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_joystickImages", &JoystickCanvas::_joystickImages);
    }

    // Alpha 1 (shown) or 0 (hidden) on every image, keeping their colour.
    void ToggleJoystick(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Image*> _joystickImages;
};

}  // namespace game

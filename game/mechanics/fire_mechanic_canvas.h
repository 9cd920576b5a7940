#pragma once
// The pulsing put-out button shown while a conveyor burns. A press tells the burning
// conveyor's activator (OnClickAction) and hides the button.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class FireMechanicCanvas final : public engine::Component {
    ENGINE_COMPONENT(FireMechanicCanvas)
public:
    static constexpr float kPunch = 0.3f;
    static constexpr float kPunchSeconds = 0.5f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_button", &FireMechanicCanvas::_button);
    }

    const engine::Button* Button() const { return _button; }
    void OnClick();

    engine::Signal<> OnClickAction;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _button = nullptr;
};

}  // namespace game

#pragma once
// The big push button of a dynamite demolition, shown once every spot holds a stick. The player
// steps on it: its top sinks, the "push me" label goes, and the sticks are set off. It reacts
// to the player only, and once.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game {

class DynamiteMechanicButton final : public engine::Component {
    ENGINE_COMPONENT(DynamiteMechanicButton)
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kPushSeconds = 0.3f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_button3D", &DynamiteMechanicButton::_button3D);
        f.Add("_pushMeCanvas", &DynamiteMechanicButton::_pushMeCanvas).Optional();
    }

    // The top has gone down: hides the label and tells the listeners.
    void OnButtonPressed();
    bool IsPressed() const { return _isPressed; }

    engine::Signal<> OnButtonPressedAction;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Node* _button3D = nullptr;
    engine::Node* _pushMeCanvas = nullptr;
    bool _isPressed = false;
};

}  // namespace game

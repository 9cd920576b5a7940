#pragma once
// The movement hint of the first level: a hand on the joystick and a pulsing line of text,
// shown when the first level starts (directly, or when the first-level map closes) until the
// player first moves, and never again once passed. The first move is the first press of the
// primary pointer (a touch or the mouse), or the joystick leaving its rest through the keys, a
// gamepad or a script, which move the builder without any press.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Joystick;
}

namespace game {

class MovementTutorialCanvas final : public engine::Component {
    ENGINE_COMPONENT(MovementTutorialCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &MovementTutorialCanvas::_selfCanvas);
        f.Add("_textTransform", &MovementTutorialCanvas::_textTransform);
        f.Add("_joystick", &MovementTutorialCanvas::_joystick).Optional();
    }

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    bool IsStarted() const { return _isStarted; }
    void StartTutorial();
    void CompleteTutorial();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Past the first level, or passed once, the hint is done for good.
    static bool IsNoLongerNeeded();
    bool PlayerMoved() const;

    engine::Node* _selfCanvas = nullptr;     // the hint's visuals
    engine::Node* _textTransform = nullptr;  // the line that pulses
    engine::Joystick* _joystick = nullptr;
    bool _isStarted = false;
    bool _listening = false;
};

}  // namespace game

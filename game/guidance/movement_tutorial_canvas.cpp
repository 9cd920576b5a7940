/*
 * Shows the movement hint until the player first moves, then records it as passed. Creation either
 * completes the tutorial at once or subscribes to the start message; after a start, each update
 * looks for a move. Both ways end in CompleteTutorial, which also disables the component.
 */
#include "game/guidance/movement_tutorial_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovementTutorialCanvas)

bool MovementTutorialCanvas::IsNoLongerNeeded() {
    return DataController::Level() > 0 || DataController::IsMovementTutorialPassed();
}

void MovementTutorialCanvas::OnCreate() {
    if (IsNoLongerNeeded()) {
        CompleteTutorial();
        return;
    }
    engine::EventBus::Instance().AddListener(MessagesKeys::START_MOVEMENT_TUTORIAL, this,
                                             &MovementTutorialCanvas::StartTutorial);
    _listening = true;
}

void MovementTutorialCanvas::OnDestroy() {
    // When creation completed the tutorial early, no listener was added, so there is none to
    // remove.
    if (_listening)
        engine::EventBus::Instance().RemoveListener(MessagesKeys::START_MOVEMENT_TUTORIAL, this,
                                                    &MovementTutorialCanvas::StartTutorial);
}

void MovementTutorialCanvas::StartTutorial() {
    // Asked again because progress may have changed between creation and this call.
    if (IsNoLongerNeeded()) {
        CompleteTutorial();
        return;
    }
    if (_isStarted) return;  // the level loader and the map may both start it
    _isStarted = true;
    _selfCanvas->SetActive(true);
    engine::tween::Scale(*_textTransform, kPulseScale, kPulseSeconds)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

bool MovementTutorialCanvas::PlayerMoved() const {
    if (engine::Input::Current().PointerPressedThisFrame()) return true;
    // Without a joystick only a pointer press counts as a move.
    return _joystick && _joystick->Direction() != engine::Vec2{};
}

void MovementTutorialCanvas::OnUpdate() {
    // Input before the start is ignored, so an early press cannot pass the tutorial.
    if (_isStarted && PlayerMoved()) CompleteTutorial();
}

void MovementTutorialCanvas::CompleteTutorial() {
    DataController::SetIsMovementTutorialPassed(true);
    _isStarted = false;
    // The pulse loops forever; it must be killed before the scale is reset, or it would go on
    // changing the scale.
    engine::tween::Kill(*_textTransform);
    _textTransform->SetLocalScale(engine::Vec3{1, 1, 1});
    _selfCanvas->SetActive(false);
    SetEnabled(false);
}

}  // namespace game

#include "game/guidance/movement_tutorial_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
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
    if (_listening)
        engine::EventBus::Instance().RemoveListener(MessagesKeys::START_MOVEMENT_TUTORIAL, this,
                                                    &MovementTutorialCanvas::StartTutorial);
}

void MovementTutorialCanvas::StartTutorial() {
    if (IsNoLongerNeeded()) {
        CompleteTutorial();
        return;
    }
    _isStarted = true;
    if (_selfCanvas) _selfCanvas->SetActive(true);
}

void MovementTutorialCanvas::CompleteTutorial() {
    DataController::SetIsMovementTutorialPassed(true);
    _isStarted = false;
    if (_selfCanvas) _selfCanvas->SetActive(false);
    SetEnabled(false);
}

}  // namespace game

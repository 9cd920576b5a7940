/*
 * Queues the whole reveal on one sequence, so each step waits for those appended before it, and
 * HideProps takes the same three props out of sight.
 */
#include "game/construction/pier_feedback_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/construction/garage_feedback_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PierFeedbackController)

void PierFeedbackController::OnCreate() {
    FeedbackController::OnCreate();
    Remember(_tablesTransform);
    Remember(_radioTransform);
}

void PierFeedbackController::StartFeedback() {
    AppendAppear(_tablesTransform, false);
    AppendPunch(_tablesTransform);
    _sequence.AppendInterval(kPause);
    AppendAppear(_radioTransform, false);
    AppendPunch(_radioTransform);
    _sequence.AppendInterval(kPause);
    AppendAppear(_boatTransform, false);
    // The trajectory needs a real node to move, so a pier with no boat assigned skips it and still
    // reaches the completion callback.
    if (_boatTransform)
        AppendTrajectory(_sequence, *_boatTransform, _boatTrajectory, kBoatSeconds, kBoatSeconds);
    _sequence.AppendCallback([this] { CompleteNode(); });
}

void PierFeedbackController::HideProps() {
    SetShown(_tablesTransform, false);
    SetShown(_boatTransform, false);
    SetShown(_radioTransform, false);
}

}  // namespace game

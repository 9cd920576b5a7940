/*
 * Queues the buoys and then the table on the inherited sequence, each appearing before its punch.
 */
#include "game/construction/swimming_pool_feedback_controller.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwimmingPoolFeedbackController)

void SwimmingPoolFeedbackController::OnCreate() {
    FeedbackController::OnCreate();
    Remember(_bouyTransforms);
    Remember(_tableTransform);
}

void SwimmingPoolFeedbackController::StartFeedback() {
    AppendAppear(_bouyTransforms, true);
    AppendPunch(_bouyTransforms);
    // The table's appearance is held back by 1 s after the buoys' punch, so the two props do not
    // come up together.
    _sequence.AppendInterval(kPause);
    AppendAppear(_tableTransform, true);
    AppendPunch(_tableTransform);
}

void SwimmingPoolFeedbackController::HideProps() {
    SetShown(_bouyTransforms, false);
    SetShown(_tableTransform, false);
}

}  // namespace game

/*
 * Queues the two props one after the other on the inherited sequence, each made to appear before
 * it is punched.
 */
#include "game/construction/summerhouse_feedback_controller.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SummerhouseFeedbackController)

void SummerhouseFeedbackController::OnCreate() {
    FeedbackController::OnCreate();
    Remember(_lightsTransform);
    Remember(_bbqTransform);
}

void SummerhouseFeedbackController::StartFeedback() {
    // With the current constants the lights wait 0.5 s, and a further 1 s separates their punch
    // from the barbecue.
    _sequence.AppendInterval(kFirstPause);
    AppendAppear(_lightsTransform, true);
    AppendPunch(_lightsTransform);
    _sequence.AppendInterval(kSecondPause);
    AppendAppear(_bbqTransform, true);
    AppendPunch(_bbqTransform);
}

void SummerhouseFeedbackController::HideProps() {
    SetShown(_lightsTransform, false);
    SetShown(_bbqTransform, false);
}

}  // namespace game

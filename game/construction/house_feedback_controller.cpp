/*
 * Builds the house's show as one sequence: people, ribbon, then completion of the node. Each pause
 * counts from the end of the step before it.
 */
#include "game/construction/house_feedback_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HouseFeedbackController)

void HouseFeedbackController::OnCreate() {
    FeedbackController::OnCreate();
    // Only the props that get hidden again are remembered; this has to happen before any show
    // changes their scale.
    Remember(_dressRibbonTransform);
    for (engine::Node* person : _personTransforms) Remember(person);
}

void HouseFeedbackController::StartFeedback() {
    engine::Node* point = _smokeParticlePoint;
    _sequence.AppendCallback([this, point] {
        SetShown(point, true);
        PlayEffect(VisualEffectEnum::Smoke, point);
        for (engine::Node* person : _personTransforms) SetShown(person, true);
    });
    bool first = true;
    for (engine::Node* person : _personTransforms) {
        // The first punch takes a place in the sequence and the others join it, so four people
        // take one punch duration, not four. With no people the ribbon comes after just the 0.5 s
        // pause.
        if (first)
            AppendPunch(person);
        else
            JoinPunch(person);
        first = false;
    }
    _sequence.AppendInterval(kRibbonPause);
    AppendAppear(_dressRibbonTransform, true);
    _sequence.AppendInterval(kCompletePause);
    _sequence.AppendCallback([this] { CompleteNode(); });
}

void HouseFeedbackController::HideProps() {
    SetShown(_dressRibbonTransform, false);
    for (engine::Node* person : _personTransforms) SetShown(person, false);
}

}  // namespace game

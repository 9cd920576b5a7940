/*
 * Runs a show of tweens for as long as its object is enabled. OnEnable prepares an empty sequence
 * and the variant's StartFeedback fills it; OnDisable stops it and resets the stage. The prop
 * helpers below add steps to that same sequence, so they belong inside StartFeedback.
 */
#include "game/construction/feedback_controller.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_node.h"
#include "game/ui/vfx_universal.h"

namespace game {

// A variant that overrides this must call it too, or CompleteNode finds no node and does nothing.
void FeedbackController::OnCreate() {
    _constructNode = GetNode().GetComponent<ConstructNode>();
}

void FeedbackController::OnEnable() {
    _sequence.Kill();
    _sequence = engine::tween::NewSequence();
    _sequence.SetLink(*this);
    StartFeedback();
}

void FeedbackController::OnDisable() {
    // Tweens are killed before the transforms are written back, since a running one could
    // overwrite the restored scale.
    _sequence.Kill();
    for (const Kept& kept : kept_)
        if (engine::Node* node = kept.node.Get()) {
            engine::tween::Kill(*node);
            node->SetLocalScale(kept.scale);
            node->SetLocalRotation(kept.rotation);
        }
    HideProps();
}

void FeedbackController::CompleteNode() {
    if (_constructNode) _constructNode->TryComplete();
}

void FeedbackController::SetShown(engine::Node* prop, bool shown) {
    if (prop) prop->SetActive(shown);
}

void FeedbackController::PlayEffect(VisualEffectEnum kind, const engine::Node* at) {
    if (at) VFXUniversal::Effect(kind).SetPosition(at->Position()).Play();
}

void FeedbackController::Remember(engine::Node* prop) {
    if (prop) kept_.push_back({prop, prop->LocalScale(), prop->LocalRotation()});
}

// With the default values the punch is (0.1, 0.1, 0.1) over one second.
engine::tween::TweenRef PropFeedbackController::Punch(engine::Node& prop) const {
    return engine::tween::PunchScale(prop, _appearancePunchDirection * _appearancePunchForce,
                                     _appearancePunchDuration, 10, 1);
}

void PropFeedbackController::AppendPunch(engine::Node* prop) {
    // The interval keeps later steps at the same time whether or not the prop exists.
    if (prop)
        _sequence.Append(Punch(*prop));
    else
        _sequence.AppendInterval(_appearancePunchDuration);
}

void PropFeedbackController::JoinPunch(engine::Node* prop) {
    if (prop) _sequence.Join(Punch(*prop));
}

void PropFeedbackController::AppendAppear(engine::Node* prop, bool smoke) {
    // The prop is held weakly because the callback runs later, when the prop may be gone; both
    // helpers accept null.
    _sequence.AppendCallback([prop = engine::Weak<engine::Node>(prop), smoke] {
        if (smoke) PlayEffect(VisualEffectEnum::Smoke, prop.Get());
        SetShown(prop.Get(), true);
    });
}

}  // namespace game

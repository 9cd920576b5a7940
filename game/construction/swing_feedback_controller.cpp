/*
 * Plays the bears' reveal on the inherited sequence, whose last step hands over to a separate
 * looping sequence for the pendulum. HideProps has to stop that loop itself.
 */
#include "game/construction/swing_feedback_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwingFeedbackController)

void SwingFeedbackController::OnCreate() {
    FeedbackController::OnCreate();
    Remember(_bearsTransform);
    Remember(_pendulumTransform);
}

void SwingFeedbackController::StartFeedback() {
    AppendAppear(_bearsTransform, false);
    AppendPunch(_bearsTransform);
    _sequence.AppendCallback([this] {
        PlayEffect(VisualEffectEnum::Hearts, _bearsTransform);
        StartRocking();
    });
}

void SwingFeedbackController::StartRocking() {
    using namespace engine::tween;
    // Completion comes before the pendulum check, so a swing without a pendulum still completes
    // its node.
    CompleteNode();
    if (!_pendulumTransform) return;
    engine::Node& pendulum = *_pendulumTransform;
    const engine::Vec3 e = pendulum.LocalEulerAngles();
    const engine::Vec3 tilt{0, 0, _rockingAngle};
    // An earlier loop is stopped first, or two would turn the same node.
    _rockingSequence.Kill();
    _rockingSequence = NewSequence();
    // At rest angle 0 and the default 45, z runs to -45, 0, 45 and 0 in four 1 s steps; ending at
    // rest lets the loop restart without a jump.
    _rockingSequence.Append(LocalRotate(pendulum, e - tilt, _rockingDuration))
        .Append(LocalRotate(pendulum, e, _rockingDuration).SetEase(Ease::Linear))
        .Append(LocalRotate(pendulum, e + tilt, _rockingDuration))
        .Append(LocalRotate(pendulum, e, _rockingDuration).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart)
        .SetLink(*this);
}

void SwingFeedbackController::HideProps() {
    SetShown(_bearsTransform, false);
    _rockingSequence.Kill();
}

}  // namespace game

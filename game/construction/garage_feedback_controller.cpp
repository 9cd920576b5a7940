/*
 * Drives a car into a finished garage, using a trajectory helper that other vehicles share.
 */
#include "game/construction/garage_feedback_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GarageFeedbackController)

void AppendTrajectory(engine::tween::Sequence& sequence, engine::Node& mover,
                      const Trajectory& trajectory, float moveSeconds, float turnSeconds) {
    // With either end missing, both the mover and the sequence stay unchanged.
    if (!trajectory.Origin || !trajectory.Target) return;
    // The mover jumps to the origin during this call, not as a step of the sequence, so earlier
    // steps would already see it there.
    mover.SetPosition(trajectory.Origin->Position());
    mover.SetRotation(trajectory.Origin->Rotation());
    sequence.Append(engine::tween::Move(mover, trajectory.Target->Position(), moveSeconds));
    // The turn runs alongside the move: 2 s of moving and 1 s of turning take 2 s, not 3.
    sequence.Join(engine::tween::Rotate(mover, trajectory.Target->EulerAngles(), turnSeconds,
                                        engine::tween::RotateMode::Shortest));
}

void GarageFeedbackController::StartFeedback() {
    SetShown(_carTransform, true);
    if (_carTransform)
        AppendTrajectory(_sequence, *_carTransform, _carTrajectory, _carMovementDuration,
                         _carRotationDuration);
}

void GarageFeedbackController::HideProps() {
    SetShown(_carTransform, false);
}

}  // namespace game

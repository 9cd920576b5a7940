#pragma once
// A finished garage: its car appears at the start of its trajectory and drives in, turning to
// the end's heading on the way. The garage's node is left to level data.

#include "game/construction/feedback_controller.h"
#include "game/core/trajectory.h"

namespace game {

class GarageFeedbackController final : public FeedbackController {
    ENGINE_COMPONENT(GarageFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_carMovementDuration", &GarageFeedbackController::_carMovementDuration, 1.0f);
        f.Add("_carRotationDuration", &GarageFeedbackController::_carRotationDuration, 1.0f);
        f.Add("_carTransform", &GarageFeedbackController::_carTransform);
        f.Add("_carTrajectory", &GarageFeedbackController::_carTrajectory);
    }

protected:
    void StartFeedback() override;
    void HideProps() override;

private:
    float _carMovementDuration = 1.0f;
    float _carRotationDuration = 1.0f;
    engine::Node* _carTransform = nullptr;
    Trajectory _carTrajectory;
};

// Puts `mover` at the trajectory's origin (position and rotation) and adds to `sequence` its
// move to the target, joined by the turn to the target's heading. Used by every vehicle.
void AppendTrajectory(engine::tween::Sequence& sequence, engine::Node& mover,
                      const Trajectory& trajectory, float moveSeconds, float turnSeconds);

}  // namespace game

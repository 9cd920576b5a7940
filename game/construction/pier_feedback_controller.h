#pragma once
// A finished pier: its tables pop up, then its radio, then a boat comes in along its trajectory
// and moors; the pier's construction node completes when the boat has arrived.

#include "game/construction/feedback_controller.h"
#include "game/core/trajectory.h"

namespace game {

class PierFeedbackController final : public PropFeedbackController {
    ENGINE_COMPONENT(PierFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        PropFeedbackController::Reflect(f);
        f.Add("_radioTransform", &PierFeedbackController::_radioTransform);
        f.Add("_tablesTransform", &PierFeedbackController::_tablesTransform);
        f.Add("_boatTransform", &PierFeedbackController::_boatTransform);
        f.Add("_boatTrajectory", &PierFeedbackController::_boatTrajectory);
    }

    static constexpr float kPause = 0.5f;
    static constexpr float kBoatSeconds = 1.0f;

protected:
    void OnCreate() override;
    void StartFeedback() override;
    void HideProps() override;

private:
    engine::Node* _radioTransform = nullptr;
    engine::Node* _tablesTransform = nullptr;
    engine::Node* _boatTransform = nullptr;
    Trajectory _boatTrajectory;
};

}  // namespace game

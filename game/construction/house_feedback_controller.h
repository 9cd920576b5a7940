#pragma once
// A finished house: smoke rises from its smoke point while its people pop up together, then a
// ribbon appears with a puff of smoke, and two seconds later the house's construction node
// completes (3.5 s after the show starts, with the default punch).

#include <vector>

#include "game/construction/feedback_controller.h"

namespace game {

class HouseFeedbackController final : public PropFeedbackController {
    ENGINE_COMPONENT(HouseFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        PropFeedbackController::Reflect(f);
        f.Add("_dressRibbonTransform", &HouseFeedbackController::_dressRibbonTransform);
        f.Add("_smokeParticlePoint", &HouseFeedbackController::_smokeParticlePoint);
        f.Add("_personTransforms", &HouseFeedbackController::_personTransforms);
    }

    static constexpr float kRibbonPause = 0.5f;
    static constexpr float kCompletePause = 2.0f;

protected:
    void OnCreate() override;
    void StartFeedback() override;
    void HideProps() override;

private:
    engine::Node* _dressRibbonTransform = nullptr;
    engine::Node* _smokeParticlePoint = nullptr;
    std::vector<engine::Node*> _personTransforms;
};

}  // namespace game

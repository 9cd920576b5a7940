#pragma once
// A finished swimming pool: its buoys (and whoever swims with them) pop up in a puff of smoke,
// then its table. The pool's node is left to level data.

#include "game/construction/feedback_controller.h"

namespace game {

class SwimmingPoolFeedbackController final : public PropFeedbackController {
    ENGINE_COMPONENT(SwimmingPoolFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        PropFeedbackController::Reflect(f);
        f.Add("_bouyTransforms", &SwimmingPoolFeedbackController::_bouyTransforms);
        f.Add("_tableTransform", &SwimmingPoolFeedbackController::_tableTransform);
    }

    static constexpr float kPause = 1.0f;

protected:
    void OnCreate() override;
    void StartFeedback() override;
    void HideProps() override;

private:
    engine::Node* _bouyTransforms = nullptr;
    engine::Node* _tableTransform = nullptr;
};

}  // namespace game

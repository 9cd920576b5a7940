#pragma once
// A finished swing (or seesaw): its toy bears pop up among hearts and it starts rocking, by
// `_rockingAngle` either way about its own forward axis, one quarter swing per
// `_rockingDuration`, for as long as it is shown. The construction node on its object, if any,
// completes as the rocking starts.

#include "engine/tween/tween.h"
#include "game/construction/feedback_controller.h"

namespace game {

class SwingFeedbackController final : public PropFeedbackController {
    ENGINE_COMPONENT(SwingFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        PropFeedbackController::Reflect(f);
        f.Add("_rockingDuration", &SwingFeedbackController::_rockingDuration, 1.0f);
        f.Add("_rockingAngle", &SwingFeedbackController::_rockingAngle, 45.0f);
        f.Add("_bearsTransform", &SwingFeedbackController::_bearsTransform);
        f.Add("_pendulumTransform", &SwingFeedbackController::_pendulumTransform);
    }

    const engine::tween::Sequence& Rocking() const { return _rockingSequence; }

protected:
    void OnCreate() override;
    void StartFeedback() override;
    void HideProps() override;

private:
    void StartRocking();

    float _rockingDuration = 1.0f;
    float _rockingAngle = 45.0f;
    engine::Node* _bearsTransform = nullptr;
    engine::Node* _pendulumTransform = nullptr;
    engine::tween::Sequence _rockingSequence;
};

}  // namespace game

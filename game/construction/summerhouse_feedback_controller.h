#pragma once
// A finished summerhouse: after a moment its string of lights appears in a puff of smoke, then
// its barbecue. The summerhouse's node is left to level data.

#include "game/construction/feedback_controller.h"

namespace game {

class SummerhouseFeedbackController final : public PropFeedbackController {
    ENGINE_COMPONENT(SummerhouseFeedbackController)
public:
    template <class F>
    static void Reflect(F& f) {
        PropFeedbackController::Reflect(f);
        f.Add("_lightsTransform", &SummerhouseFeedbackController::_lightsTransform);
        f.Add("_bbqTransform", &SummerhouseFeedbackController::_bbqTransform);
    }

    static constexpr float kFirstPause = 0.5f;
    static constexpr float kSecondPause = 1.0f;

protected:
    void OnCreate() override;
    void StartFeedback() override;
    void HideProps() override;

private:
    engine::Node* _lightsTransform = nullptr;
    engine::Node* _bbqTransform = nullptr;
};

}  // namespace game

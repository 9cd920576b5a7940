#pragma once
// The rate-the-game pop-up: five stars and three answers. Reviewing asks the store for a review
// and pays `_reward` once; closing it also ends it for good; "not now" leaves no trace, so it
// may be shown again. Once ended ("WasStoreReview" stored) it never shows again. While it is
// shown the game is paused (time scale 0); its tweens run in real time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace game {

class ReviewStarButton;

class StoreReviewCanvas final : public engine::Component {
    ENGINE_COMPONENT(StoreReviewCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_reward", &StoreReviewCanvas::_reward, 5000);
        f.Add("_rewardText", &StoreReviewCanvas::_rewardText);
        f.Add("_closeButton", &StoreReviewCanvas::_closeButton);
        f.Add("_notNowButton", &StoreReviewCanvas::_notNowButton);
        f.Add("_reviewButton", &StoreReviewCanvas::_reviewButton);
        f.Add("_selfCanvas", &StoreReviewCanvas::_selfCanvas);
        f.Add("_stars", &StoreReviewCanvas::_stars);
        f.Add("_popup", &StoreReviewCanvas::_popup);
    }

    static constexpr std::string_view _prefsKey = "WasStoreReview";

    void ShowPopup();
    void HidePopup();
    void OnStarButtonClicked(int id);
    void OnCloseClicked();
    void OnNotNowClicked();
    void OnReviewClicked();

    bool IsShown() const;
    engine::Button* NotNowButton() const { return _notNowButton; }
    static constexpr float kHideSeconds = 0.5f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool WasReviewed();
    void WireButtons(bool wire);

    int _reward = 5000;
    engine::Text* _rewardText = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Button* _notNowButton = nullptr;
    engine::Button* _reviewButton = nullptr;
    engine::Canvas* _selfCanvas = nullptr;
    std::vector<ReviewStarButton*> _stars;
    engine::Node* _popup = nullptr;
    bool _wired = false;
};

}  // namespace game

#pragma once
// One card of the auction. It waits below the screen, slides up with an offer, and leaves to
// the side it was sent: a skipped card hands over to the next offer at once, a taken card pays
// only once it has left (0.3 s). Both cards share the controller's handlers through the static
// OnTakeOffer and OnSkipOffer. A card that has been answered ignores further taps until it is
// given its next offer, so a double tap neither pays twice nor skips two offers.

#include "engine/base/math.h"
#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class CheckReport;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class AuctionOfferPopup final : public engine::Component {
    ENGINE_COMPONENT(AuctionOfferPopup)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_skipButton", &AuctionOfferPopup::_skipButton);
        f.Add("_takeButton", &AuctionOfferPopup::_takeButton);
        f.Add("_offerValueText", &AuctionOfferPopup::_offerValueText);
        f.Check(&AuctionOfferPopup::CheckRect);
    }

    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.3f;

    // The controller's handlers, shared by every card.
    static engine::Signal<>& OnTakeOffer();
    static engine::Signal<>& OnSkipOffer();

    void SetPositions(engine::Vec2 active, engine::Vec2 unactive, engine::Vec2 skipped,
                      engine::Vec2 accepted);
    void InitPopup(int offerValue, bool isLast);
    void Show();
    void TakeOffer();
    void SkipOffer();
    void ResetPosition();

    engine::Button* SkipButton() const { return _skipButton; }
    engine::Button* TakeButton() const { return _takeButton; }
    // Standing where a shown card stands, with its answer still open.
    bool IsUp() const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckRect(engine::CheckReport& report) const;
    engine::UiRect& Rect() const;
    // Neither button answers again until the next offer.
    void Answered();

    engine::Button* _skipButton = nullptr;
    engine::Button* _takeButton = nullptr;
    engine::Text* _offerValueText = nullptr;
    engine::Vec2 _activePoint;
    engine::Vec2 _unactivePoint;
    engine::Vec2 _skippedPoint;
    engine::Vec2 _acceptedPoint;
    bool _answered = true;
};

}  // namespace game

#pragma once
// The auction's screen: a canvas with two cards taking turns, so that the next offer slides up
// on one card while the answered one leaves on the other. The four points are marker
// rectangles beside the cards (same parent): where a shown card stands, where a waiting card
// rests, where a skipped card leaves to and where a taken card leaves to.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
class UiRect;
}  // namespace engine

namespace game {

class AuctionOfferPopup;

class AuctionUI final : public engine::Component {
    ENGINE_COMPONENT(AuctionUI)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &AuctionUI::_selfCanvas);
        f.Add("_activePopup", &AuctionUI::_activePopup);
        f.Add("_unactivePopup", &AuctionUI::_unactivePopup);
        f.Add("_activePoint", &AuctionUI::_activePoint);
        f.Add("_unactivePoint", &AuctionUI::_unactivePoint);
        f.Add("_skippedPoint", &AuctionUI::_skippedPoint);
        f.Add("_acceptedPoint", &AuctionUI::_acceptedPoint);
    }

    void ShowOffer(int offerValue, bool isLast);
    void CloseOffer();

    bool IsShown() const;
    // The card that shows the next offer, and the one that showed the last.
    AuctionOfferPopup* NextCard() const { return _activePopup; }
    AuctionOfferPopup* ShownCard() const { return _unactivePopup; }

protected:
    void OnCreate() override;

private:
    engine::Canvas* _selfCanvas = nullptr;
    AuctionOfferPopup* _activePopup = nullptr;
    AuctionOfferPopup* _unactivePopup = nullptr;
    engine::UiRect* _activePoint = nullptr;
    engine::UiRect* _unactivePoint = nullptr;
    engine::UiRect* _skippedPoint = nullptr;
    engine::UiRect* _acceptedPoint = nullptr;
};

}  // namespace game

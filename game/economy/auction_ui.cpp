/*
 * Deals offers to two cards in turn by swapping their pointers, and shows or hides the whole
 * screen through its canvas.
 */
#include "game/economy/auction_ui.h"

#include <utility>

#include "engine/reflect/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/auction_offer_popup.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AuctionUI)

void AuctionUI::OnCreate() {
    for (AuctionOfferPopup* card : {_activePopup, _unactivePopup})
        card->SetPositions(_activePoint->AnchoredPosition(), _unactivePoint->AnchoredPosition(),
                           _skippedPoint->AnchoredPosition(), _acceptedPoint->AnchoredPosition());
    _selfCanvas->SetEnabled(false);
}

void AuctionUI::ShowOffer(int offerValue, bool isLast) {
    _activePopup->InitPopup(offerValue, isLast);
    _activePopup->Show();
    // From here on _unactivePopup is the card on show. With cards A and B, three offers go to A, B
    // and A.
    std::swap(_activePopup, _unactivePopup);
    _selfCanvas->SetEnabled(true);
}

void AuctionUI::CloseOffer() {
    _selfCanvas->SetEnabled(false);
}

bool AuctionUI::IsShown() const {
    return _selfCanvas->IsActiveAndEnabled();
}

}  // namespace game

/*
 * Runs the auction on one counter, _showedOffers: zero means no auction, and a positive value is
 * the number of the offer on show.
 */
#include "game/economy/auction_controller.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/reflect/component_registry.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/economy/auction_offer_popup.h"
#include "game/economy/auction_ui.h"
#include "game/economy/wallet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AuctionController)

void AuctionController::OnEnable() {
    Bus().AddListener(MessagesKeys::START_AUCTION, this, &AuctionController::StartAuction);
    // The signals are static and outlive a scene, so handlers left by another controller are
    // cleared first; otherwise one taken card could pay twice.
    AuctionOfferPopup::OnTakeOffer().RemoveAll();
    AuctionOfferPopup::OnSkipOffer().RemoveAll();
    AuctionOfferPopup::OnTakeOffer().Add(this, &AuctionController::TakeOffer);
    AuctionOfferPopup::OnSkipOffer().Add(this, &AuctionController::SkipOffer);
}

void AuctionController::OnDisable() {
    Bus().RemoveListener(MessagesKeys::START_AUCTION, this, &AuctionController::StartAuction);
    AuctionOfferPopup::OnTakeOffer().Remove(this, &AuctionController::TakeOffer);
    AuctionOfferPopup::OnSkipOffer().Remove(this, &AuctionController::SkipOffer);
}

void AuctionController::StartAuction() {
    ShowOffer();
}

void AuctionController::ShowOffer() {
    // With three offers, calls one to three show a card and a fourth ends the auction. A count of
    // zero ends it on the first call.
    if (++_showedOffers > _offersCount) {
        EndAuction();
        return;
    }
    // Level data may give the bounds either way round.
    const int low = std::min(_minOffer, _maxOffer);
    const int high = std::max(_minOffer, _maxOffer);
    // Range leaves out its upper bound, hence the added one: bounds of 100 and 500 can also give
    // 500.
    _currentOffer = engine::Random::Global().Range(low, high + 1);
    _ui->ShowOffer(_currentOffer, _showedOffers == _offersCount);
}

void AuctionController::TakeOffer() {
    if (!IsRunning()) return;
    Wallet::Earn(_currentOffer);
    EndAuction();
}

void AuctionController::SkipOffer() {
    if (!IsRunning()) return;
    ShowOffer();
}

void AuctionController::EndAuction() {
    // Reset before the broadcast, so listeners already see the auction as over.
    _showedOffers = 0;
    _ui->CloseOffer();
    Bus().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

}  // namespace game

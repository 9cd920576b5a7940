#pragma once
// The auction's rules. START_AUCTION shows the first of `_offersCount` offers, each a whole
// number drawn uniformly from `_minOffer` to `_maxOffer` (both included). Each offer is taken
// (the price is earned and the auction ends) or skipped (the next one is shown); the last
// cannot be skipped. The auction's end announces that the stage's required work is done
// (ON_REQUIRED_NODES_COMPLETED, the win screen). A card answered after its auction has
// ended (a stale tap) changes nothing.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class AuctionUI;

class AuctionController final : public engine::Component {
    ENGINE_COMPONENT(AuctionController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_minOffer", &AuctionController::_minOffer, 100);
        f.Add("_maxOffer", &AuctionController::_maxOffer, 500);
        f.Add("_offersCount", &AuctionController::_offersCount, 3);
        f.Add("_ui", &AuctionController::_ui);
    }

    void StartAuction();
    void ShowOffer();
    void TakeOffer();
    void SkipOffer();
    void EndAuction();

    bool IsRunning() const { return _showedOffers > 0; }
    int CurrentOffer() const { return _currentOffer; }
    int ShowedOffers() const { return _showedOffers; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _minOffer = 100;
    int _maxOffer = 500;
    int _offersCount = 3;
    AuctionUI* _ui = nullptr;
    int _showedOffers = 0;
    int _currentOffer = 0;
};

}  // namespace game

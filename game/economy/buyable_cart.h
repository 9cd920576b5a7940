#pragma once
// The cart: bought (or taken once for free) it rides with the player for _boostTime seconds
// (the CartTime tuning value, 120 by default), more capacity and speed while it lasts; then it
// is dropped and offered again. Its state is one global record: "isCartTook" and the seconds
// left in "cartTime", saved every second, so a restart on any level resumes the same cart with
// the time it had left. The countdown lasts exactly the seconds it starts from, and the cart
// timer widget shows them. Without a _collectionController it serves the scene's player.

#include "engine/reflect/fields.h"
#include "game/economy/buyable_object.h"

namespace engine {
class Button;
}

namespace game {

class CartTimer;
class PlayerCollectionController;

class BuyableCart final : public BuyableObject {
    ENGINE_COMPONENT(BuyableCart)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
        f.Add("_collectionController", &BuyableCart::_collectionController).Optional();
        f.Add("_cartTimer", &BuyableCart::_cartTimer).Optional();
        f.Add("_freeButton", &BuyableCart::_freeButton).Optional();
        f.Add("_boostTime", &BuyableCart::_boostTime, 120);
    }

    int SecondsLeft() const { return _secondsLeft; }
    bool IsRunning() const { return _secondsLeft > 0; }
    // The once-only free button is on show.
    bool IsFreeOffered() const;
    void BuyFree();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsSavedAsBought() const override;
    void OnBuy() override { OnBuyAndActivate(); }
    void OnActivate() override { OnBuyAndActivate(); }

private:
    PlayerCollectionController* Carrier();
    void OnBuyAndActivate();
    engine::Routine Countdown();
    void ShowFreeButton(bool show);

    PlayerCollectionController* _collectionController = nullptr;
    CartTimer* _cartTimer = nullptr;
    engine::Button* _freeButton = nullptr;
    int _boostTime = 120;
    int _secondsLeft = 0;
};

}  // namespace game

/*
 * Turns a purchase, a gift or a restored cart into one timed ride. OnBuy and OnActivate both lead
 * to OnBuyAndActivate, which records the cart as taken, hands it to the player and chooses the
 * seconds to count. Countdown saves the remaining time as it runs, then clears the record, drops
 * the cart and brings the offer back.
 */
#include "game/economy/buyable_cart.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage_transaction.h"
#include "engine/ui/button.h"
#include "game/core/data_controller.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/player_collection_controller.h"
#include "game/production/cart_timer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableCart)

void BuyableCart::OnCreate() {
    BuyableObject::OnCreate();
    // The tuning value replaces the _boostTime read from level data.
    _boostTime = AnalyticsManager::Instance().CartTime();
    ShowFreeButton(!DataController::WasFreeCart());
    // Level 0 does not bring out the offer here, nor does a cart that is still recorded as taken.
    if (!DataController::IsCartTook() && DataController::Level() > 0) SetShown(_objectToHide, true);
}

void BuyableCart::OnEnable() {
    BuyableObject::OnEnable();
    if (_freeButton) _freeButton->OnClick().Add(this, &BuyableCart::BuyFree);
    // Hidden while counting down, it goes on from where it was.
    if (_isBought && _secondsLeft > 0) StartRoutine(Countdown());
}

void BuyableCart::OnDisable() {
    if (_freeButton) _freeButton->OnClick().Remove(this, &BuyableCart::BuyFree);
}

void BuyableCart::ShowFreeButton(bool show) {
    if (_freeButton) SetShown(&_freeButton->GetNode(), show);
}

bool BuyableCart::IsFreeOffered() const {
    return IsOffered() && _freeButton && _freeButton->GetNode().ActiveInHierarchy();
}

bool BuyableCart::IsSavedAsBought() const {
    return DataController::IsCartTook();
}

void BuyableCart::BuyFree() {
    if (_isBought) return;
    // The gift and that it was given are stored together.
    engine::StorageTransaction gift;
    Buy(true);
    DataController::SetWasFreeCart(true);
    ShowFreeButton(false);
}

// Looked up once, when the cart is first needed: the player may load after the cart.
PlayerCollectionController* BuyableCart::Carrier() {
    // A failed search leaves the pointer null, so the next call searches again.
    if (!_collectionController)
        _collectionController = GetScene().FindObjectOfType<PlayerCollectionController>();
    return _collectionController;
}

void BuyableCart::OnBuyAndActivate() {
    DataController::SetIsCartTook(true);
    if (PlayerCollectionController* carrier = Carrier()) carrier->TakeCart();
    const int saved = DataController::CartTime();
    // A saved time above zero belongs to an unfinished ride: 45 saved seconds continue from 45,
    // while zero starts the full _boostTime.
    _secondsLeft = saved > 0 ? saved : _boostTime;
    DataController::SetCartTime(_secondsLeft);
    if (_cartTimer) _cartTimer->ShowTimer(_secondsLeft);
    // A second countdown running beside the first would take off two seconds for each one that
    // passes.
    StopAllRoutines();
    // For a hidden cart the countdown is left to OnEnable.
    if (GetNode().ActiveInHierarchy()) StartRoutine(Countdown());
}

engine::Routine BuyableCart::Countdown() {
    while (_secondsLeft > 0) {
        co_await engine::WaitSeconds{1.0f};
        --_secondsLeft;
        DataController::SetCartTime(_secondsLeft);
    }
    // With zero stored, the next purchase gets the full time and not a remainder.
    DataController::SetCartTime(0);
    DataController::SetIsCartTook(false);
    if (PlayerCollectionController* carrier = Carrier()) carrier->DropCart();
    if (_cartTimer) _cartTimer->HideTimer();
    SetShown(_objectToHide, true);
    ResetObject();
}

}  // namespace game

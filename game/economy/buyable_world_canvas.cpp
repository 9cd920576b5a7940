/*
 * Sells its owner in two ways that meet in Activate: Buy debits the wallet first, BuyForReward
 * waits for the ad's callback. Init must bind the owner beforehand, since without one every
 * purchase is refused. The buy button follows the balance through ON_CURRENCY_CHANGED while the
 * panel is enabled.
 */
#include "game/economy/buyable_world_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_object.h"
#include "game/economy/money_text.h"
#include "game/economy/wallet.h"
#include "game/ui/audio_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableWorldCanvas)

void BuyableWorldCanvas::OnEnable() {
    // Balance changes are not heard while the panel is disabled, so the button is brought up to
    // date first.
    CheckForAvailability();
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_CURRENCY_CHANGED, this,
                                             &BuyableWorldCanvas::CheckForAvailability);
    if (_buyButton) _buyButton->OnClick().Add(this, &BuyableWorldCanvas::Buy);
    if (_adButton) _adButton->OnClick().Add(this, &BuyableWorldCanvas::BuyForReward);
}

void BuyableWorldCanvas::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_CURRENCY_CHANGED, this,
                                                &BuyableWorldCanvas::CheckForAvailability);
    if (_buyButton) _buyButton->OnClick().Remove(this, &BuyableWorldCanvas::Buy);
    if (_adButton) _adButton->OnClick().Remove(this, &BuyableWorldCanvas::BuyForReward);
}

void BuyableWorldCanvas::Init(const std::string& name, int cost, BuyableObject* buyableObject) {
    _buyableObject = buyableObject;
    _cost = cost;
    if (_nameText) _nameText->SetText(name);
    if (_costText) _costText->SetText(MoneyText(cost, MoneyStyle::PriceTag));
    if (_buyButton) _buyButton->SetInteractable(true);
    // Has the last word on the button: with a price of 50 and a balance of 40 it ends up disabled
    // despite the line above.
    CheckForAvailability();
}

void BuyableWorldCanvas::EnableCanvas() {
    // Switches only the canvas component; the node stays active, so the listeners remain
    // registered.
    if (_canvas) _canvas->SetEnabled(true);
}

void BuyableWorldCanvas::DisableCanvas() {
    if (_canvas) _canvas->SetEnabled(false);
}

bool BuyableWorldCanvas::IsCanvasEnabled() const {
    // A panel without a canvas counts as enabled.
    return !_canvas || _canvas->Enabled();
}

void BuyableWorldCanvas::CheckForAvailability() {
    if (_buyButton) _buyButton->SetInteractable(Wallet::CanAfford(_cost));
}

bool BuyableWorldCanvas::OwnerCanBeBought() const {
    return _buyableObject && !_buyableObject->IsBought();
}

void BuyableWorldCanvas::Buy() {
    // The debit and the bought object are saved together.
    engine::StorageTransaction purchase;
    // The order matters: the owner is checked before TrySpend, so a missing or already bought
    // object costs nothing. The debit comes before Activate, so a failed payment grants nothing.
    if (!OwnerCanBeBought() || !Wallet::TrySpend(_cost)) return;
    Activate();
}

std::string BuyableWorldCanvas::Placement() const {
    // A panel node named Saw gives the placement BuyableSaw.
    return std::string(kPlacementPrefix) + GetNode().Name();
}

void BuyableWorldCanvas::BuyForReward() {
    // Refused before the video is requested, so nobody watches an ad for something already owned.
    // Activate checks again because the state may change while the ad plays.
    if (!OwnerCanBeBought()) return;
    AdsManager::Instance().ShowRewardVideo(
        Placement(), [this] { BuyFree(); }, this);
}

void BuyableWorldCanvas::BuyFree() {
    Activate();
}

void BuyableWorldCanvas::Activate() {
    if (!OwnerCanBeBought()) return;  // a reward arriving after a purchase grants nothing more
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(SoundEnum::BuyableCanvasButton);
    _buyableObject->Buy(true);
    DisableCanvas();
}

}  // namespace game

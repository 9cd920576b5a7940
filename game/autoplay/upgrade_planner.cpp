#include "game/autoplay/upgrade_planner.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/economy/buyable_cart.h"
#include "game/economy/buyable_converter.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/upgrade_item.h"
#include "game/economy/upgrade_shop.h"
#include "game/economy/upgrade_shop_canvas.h"
#include "game/economy/wallet.h"
#include "game/monetisation/booster_button.h"
#include "game/player/player_collection_controller.h"
#include "game/production/bonus_parts_giver.h"
#include "game/production/cart_trigger.h"
#include "game/production/generator.h"

namespace game {

namespace {
// How long to stand at an offer for its button to be pressed.
constexpr float kButtonPatience = 3.0f;
// A bonus pile: the bar, then a rewarded video (game time stands still while it plays).
constexpr float kBonusPatience = 6.0f;
constexpr float kOfferReach = 0.6f;
constexpr std::string_view kShopPad = "Pad";
// Inside a bonus pile's trigger, short of the parts heaped in its middle.
constexpr float kBonusPileReach = 1.0f;
constexpr float kSpotReach = 0.8f;
// Generators are bought with money to spare: the building comes first.
constexpr int kGeneratorReserve = 2;

// The levels the pilot buys of each upgrade: enough to show them working, not so many that the
// building waits for the money.
constexpr int kUpgradeLevels = 2;

bool Wanted(const engine::Weak<UpgradeItem>& item) {
    return item && item->IsAvailable() && item->NextLevel() < kUpgradeLevels;
}

template <class T>
std::vector<engine::Weak<T>> All(engine::Scene& scene) {
    std::vector<engine::Weak<T>> found;
    for (T* object : scene.FindObjectsOfType<T>(true)) found.emplace_back(object);
    return found;
}

bool Shown(const engine::Component& component) {
    return component.GetNode().ActiveInHierarchy();
}

// An errand to stand at `place`; `what` and the place's name describe it.
PilotErrand Walk(std::string_view what, engine::Node& place, float reach, ErrandCheck done) {
    PilotErrand errand;
    errand.Describe("{} {}", what, std::string_view(place.Name()));
    errand.place = &place;
    errand.reach = reach;
    errand.done = std::move(done);
    return errand;
}

constexpr float kRefuelReach = 1.5f;
constexpr double kRefuelRetrySeconds = 30.0;  // standing at the slot, its button is in sight
constexpr const char* kRemoveAdsRoot = "OfferToRemoveAds";
constexpr std::string_view kRemoveAdsClose = "OfferToRemoveAds/Frame/PopUp/Close";
constexpr const char* kConverters[] = {"Shared/BlocksConverter", "Shared/BricksConverter"};
constexpr int kSlots = 4;
}  // namespace

std::vector<std::string> UpgradePlanner::Buttons() {
    std::vector<std::string> buttons{"Shared/Cart/Offer/Panel/FreeButton",
                                     "Shared/Cart/Offer/Panel/BuyButton"};
    for (const char* converter : kConverters)
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string path =
                std::string(converter) + "/Converter/Generators/Slot" + std::to_string(slot);
            buttons.push_back(path + "/Offer/Panel/FreeButton");
            buttons.push_back(path + "/Offer/Panel/BuyButton");
        }
    return buttons;
}

// Widgets that rest off screen (the shop panel, booster offers, the remove-ads offer) and
// refuel buttons far away are left alone: only what a player can see is pressed.
std::string_view UpgradePlanner::ButtonToPress() const {
    if (const engine::Canvas* offer = removeAdsCanvas_.Get(); offer && offer->Enabled())
        return kRemoveAdsClose;
    if (const UpgradeShopCanvas* canvas = shopCanvas_.Get();
        canvas && canvas->IsOpen() && canvas->HasArrived()) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Wanted(items_[i])) return itemButtons_[i];
        return shopClose_;
    }
    // The refuel button of the slot the builder stands at comes before any booster offer: an
    // offer the channel's banner covers would otherwise hold every refuel up for good.
    if (const PlayerCollectionController* player = player_.Get())
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const BuyableGenerator* slot = slots_[i].Get();
            const Generator* generator = slot ? slot->GetGenerator() : nullptr;
            if (generator && generator->IsRefuelOffered() &&
                Wallet::CanAfford(generator->RefuelCost()) &&
                engine::Distance(slot->GetNode().Position(), player->GetNode().Position()) <
                    kRefuelReach)
                return refuelButtons_[i];
        }
    for (bool free : {true, false})
        for (std::size_t i = 0; i < boosters_.size(); ++i) {
            const BoosterButton* booster = boosters_[i].Get();
            if (booster && booster->IsOffered() && booster->HasArrived() &&
                booster->IsFree() == free)
                return boosterButtons_[i];
        }
    return {};
}

void UpgradePlanner::Scan(engine::Scene& scene) {
    converters_ = All<BuyableConverter>(scene);
    slots_ = All<BuyableGenerator>(scene);
    piles_ = All<BonusPartsGiver>(scene);
    items_ = All<UpgradeItem>(scene);
    shop_ = scene.FindObjectOfType<UpgradeShop>(true);
    shopCanvas_ = scene.FindObjectOfType<UpgradeShopCanvas>(true);
    cart_ = scene.FindObjectOfType<BuyableCart>(true);
    freeCart_ = scene.FindObjectOfType<CartTrigger>(true);
    boosters_ = All<BoosterButton>(scene);
    itemButtons_.clear();
    for (const auto& item : items_) itemButtons_.push_back(item->BuyButtonPath());
    boosterButtons_.clear();
    for (const auto& booster : boosters_) boosterButtons_.push_back(booster->ButtonPath());
    refuelButtons_.clear();
    refuelNotBefore_.assign(slots_.size(), 0.0);
    for (const auto& slot : slots_)
        refuelButtons_.push_back(slot->GetGenerator() ? slot->GetGenerator()->RefuelButtonPath()
                                                      : std::string());
    shopClose_ = shopCanvas_ ? shopCanvas_->CloseButtonPath() : std::string();
    removeAdsCanvas_ = nullptr;
    if (engine::Node* offer = scene.Find(kRemoveAdsRoot))
        removeAdsCanvas_ = offer->GetComponent<engine::Canvas>();
}

bool UpgradePlanner::ConverterOffered() const {
    for (const auto& spot : converters_)
        if (spot && spot->IsOffered()) return true;
    return false;
}

PilotErrand UpgradePlanner::Next(const PilotView& view) {
    if (player_.Get() != view.player) {
        player_ = view.player;
        Scan(engine::Engine::Current().ActiveScene());
    }
    for (auto make : {&UpgradePlanner::TakeCart, &UpgradePlanner::Refuel, &UpgradePlanner::Upgrade,
                      &UpgradePlanner::BuyGenerator})
        if (PilotErrand errand = (this->*make)(); !errand.IsIdle()) return errand;
    return TakeBonus(view);
}

// The free cart of the first level (walked into, pushed for good), or the cart's offer when it
// is free or there is money to spare.
PilotErrand UpgradePlanner::TakeCart() const {
    if (const CartTrigger* free = freeCart_.Get(); free && Shown(*free))
        return Walk("take", free->GetNode(), kOfferReach,
                    [free = freeCart_](const PilotView&, float there) {
                        return !free || !Shown(*free.Get()) || there > kButtonPatience;
                    });
    BuyableCart* cart = cart_.Get();
    if (!cart || cart->IsBought() || !cart->IsOffered()) return {};
    if (!cart->IsFreeOffered() && (ConverterOffered() || !Wallet::CanAfford(cart->Cost())))
        return {};
    return Walk("buy", cart->GetNode(), kSpotReach, [cart = cart_](const PilotView&, float there) {
        return !cart || cart->IsBought() || there > kButtonPatience;
    });
}

// A bonus pile of a kind the building still needs more of than the player carries (the walk
// ends once a pile taken on the way covers it): a second pile taken while the first is still
// being delivered would be sold, and missed by a later building.
PilotErrand UpgradePlanner::TakeBonus(const PilotView& view) const {
    for (const auto& handle : piles_) {
        BonusPartsGiver* pile = handle.Get();
        const std::size_t kind = pile ? KindIndex(pile->PartsType()) : 0;
        if (!pile || pile->IsUsed() || !Shown(*pile) || view.needed[kind] <= view.carried[kind])
            continue;
        return Walk("take", pile->GetNode(), kBonusPileReach,
                    [handle, kind](const PilotView& v, float there) {
                        return !handle || handle->IsUsed() || v.needed[kind] <= v.carried[kind] ||
                               there > kBonusPatience;
                    });
    }
    return {};
}

PilotErrand UpgradePlanner::Refuel() const {
    if (ConverterOffered()) return {};
    const double now = engine::Time::GameTime();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const engine::Weak<BuyableGenerator>& handle = slots_[i];
        const BuyableGenerator* slot = handle.Get();
        const Generator* generator = slot ? slot->GetGenerator() : nullptr;
        if (!generator || !slot->IsBought() || !Shown(*generator) ||
            !generator->IsRefuelOffered() || !Wallet::CanAfford(generator->RefuelCost()) ||
            now < refuelNotBefore_[i])
            continue;
        refuelNotBefore_[i] = now + kRefuelRetrySeconds;
        return Walk("refuel", slot->GetNode(), kOfferReach,
                    [handle](const PilotView&, float there) {
                        const Generator* g = handle ? handle->GetGenerator() : nullptr;
                        return !g || g->IsRunning() || there > kButtonPatience;
                    });
    }
    return {};
}

PilotErrand UpgradePlanner::Upgrade() const {
    UpgradeShop* shop = shop_.Get();
    if (!shop || !shop->IsShown() || ConverterOffered()) return {};
    bool available = false;
    for (const auto& item : items_)
        if (Wanted(item)) available = true;
    if (!available) return {};
    // The pad in front of the counter lies in the trigger; the counter's back does not.
    engine::Node& trigger = shop->TriggerNode();
    engine::Node* pad = trigger.Find(kShopPad);
    return Walk("upgrade at", pad ? *pad : trigger, kSpotReach,
                [this](const PilotView&, float there) {
                    const UpgradeShopCanvas* canvas = shopCanvas_.Get();
                    for (const auto& item : items_)
                        if (Wanted(item) && there < kButtonPatience) return false;
                    return !canvas || canvas->IsOpen() || there > kButtonPatience;
                });
}

PilotErrand UpgradePlanner::BuyGenerator() const {
    if (ConverterOffered()) return {};
    for (const auto& handle : slots_) {
        const BuyableGenerator* slot = handle.Get();
        if (!slot || slot->IsBought() || !Shown(*slot) || !slot->IsOffered() ||
            !Wallet::CanAfford(slot->Cost() * kGeneratorReserve))
            continue;
        return Walk("buy", slot->GetNode(), kOfferReach, [handle](const PilotView&, float there) {
            return !handle || handle->IsBought() || there > kButtonPatience;
        });
    }
    return {};
}

}  // namespace game

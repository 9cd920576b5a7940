#pragma once
// The pilot's errands for what a player buys or takes beside the production chain: the cart
// (walked into on the first level, its offer from the second on), a bonus pile the building needs,
// refuels of generators that ran out, speed and capacity upgrades, and further generators. It walks
// the player where the offer is; the pilot presses the offer's buttons there (Buttons()), and the
// buttons on screen it would tap (ButtonToPress: the shop's, booster offers with the free ones
// first, refuels nearby, declining the remove-ads offer).
//
// What it looks at is found once per scene (when the player it sees changes) and kept as weak
// handles; nothing is searched while it decides. Money goes to converters first: paid errands
// wait while a converter is offered.

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/autoplay/pilot_errand.h"

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace game {

class BonusPartsGiver;
class BoosterButton;
class PlayerCollectionController;
class BuyableCart;
class CartTrigger;
class BuyableConverter;
class BuyableGenerator;
class UpgradeItem;
class UpgradeShop;
class UpgradeShopCanvas;

class UpgradePlanner final : public PilotPlanner {
public:
    PilotErrand Next(const PilotView& view) override;
    std::string_view ButtonToPress() const override;

    // The buttons of the offers that only show while the player stands at them.
    static std::vector<std::string> Buttons();

private:
    void Scan(engine::Scene& scene);
    bool ConverterOffered() const;
    PilotErrand TakeCart() const;
    PilotErrand TakeBonus(const PilotView& view) const;
    PilotErrand Refuel() const;
    PilotErrand Upgrade() const;
    PilotErrand BuyGenerator() const;

    engine::Weak<PlayerCollectionController> player_;
    std::vector<engine::Weak<BuyableConverter>> converters_;
    std::vector<engine::Weak<BuyableGenerator>> slots_;
    std::vector<engine::Weak<BonusPartsGiver>> piles_;
    std::vector<engine::Weak<UpgradeItem>> items_;
    engine::Weak<UpgradeShop> shop_;
    engine::Weak<UpgradeShopCanvas> shopCanvas_;
    engine::Weak<BuyableCart> cart_;
    engine::Weak<CartTrigger> freeCart_;
    std::vector<engine::Weak<BoosterButton>> boosters_;
    engine::Weak<engine::Canvas> removeAdsCanvas_;
    // Paths of the buttons of the objects above, by the same index.
    std::vector<std::string> itemButtons_;
    std::vector<std::string> boosterButtons_;
    std::vector<std::string> refuelButtons_;
    std::string shopClose_;
    // Game time before which a slot's refuel is not tried again: a refuel that could not be
    // pressed (its button out of sight) must not hold the pilot at the slot for good.
    mutable std::vector<double> refuelNotBefore_;
};

}  // namespace game

#pragma once
// One line of the upgrade shop: walking speed or carrying capacity. It shows the current and
// the next value, the price of the next level, a buy button (usable while the balance covers
// the price) and a rewarded-video button. Buying a level announces the new limits
// (SET_SPEED_LIMITS min max, SET_CAPACITY n), which the player applies at once, and stores the
// level under "UpgradeSpeed" / "UpgradeCapacity"; at every start the stored level is announced
// again (or the start values when nothing is bought).

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/economy/upgrades_configuration.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UpgradeItem final : public engine::Component {
    ENGINE_COMPONENT(UpgradeItem)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_type", &UpgradeItem::_type, UpgradeType::Speed);
        f.Add("_rewardButton", &UpgradeItem::_rewardButton).Optional();
        f.Add("_upgradeButton", &UpgradeItem::_upgradeButton);
        f.Add("_costText", &UpgradeItem::_costText);
        f.Add("_descriptionText", &UpgradeItem::_descriptionText);
        f.Add("_speedConfig", &UpgradeItem::_speedConfig);
        f.Add("_capacityConfig", &UpgradeItem::_capacityConfig);
    }

    static constexpr std::string_view kPrefsKey = "Upgrade";
    static constexpr std::string_view kMaxGradeKey = "Maximum upgrades!";

    UpgradeType Type() const { return _type; }
    // "UpgradeSpeed" or "UpgradeCapacity".
    std::string PrefsKey() const;
    int NextLevel() const { return _nextLevel; }
    int NextCost() const { return _nextCost; }
    bool IsAvailable() const;
    std::string BuyButtonPath() const;
    bool IsMaxLevel() const { return _nextLevel >= GetLevelsCount(); }
    int GetLevelsCount() const;
    int GetCostByLevel(int level) const;
    const SpeedUpgradesConfiguration& SpeedConfig() const { return _speedConfig; }

    // The buy button (the balance is checked by the button's state, and again here).
    void Upgrade();
    void ShowRewardAndUpgrade();
    // The level for free: a granted reward, or the restore at start.
    void UpgradeFree();

    // "{" → "<color=green>{", "}" → "}</color>".
    static std::string Recolour(const std::string& format);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpgradeAction();
    void AnnounceStartValues();
    void Advance();
    void UpdateCost();
    void UpdateDescription();
    void ShowMaximum();
    void CheckAvailability();

    UpgradeType _type = UpgradeType::Speed;
    engine::Button* _rewardButton = nullptr;
    engine::Button* _upgradeButton = nullptr;
    engine::Text* _costText = nullptr;
    engine::Text* _descriptionText = nullptr;
    SpeedUpgradesConfiguration _speedConfig;
    CapacityUpgradesConfiguration _capacityConfig;

    int _nextLevel = -1;
    int _nextCost = -1;
    std::string _maxGradeText;
};

}  // namespace game

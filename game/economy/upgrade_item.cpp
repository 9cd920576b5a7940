/*
 * Sells one chain of upgrades, either speed or capacity, and keeps its labels and buttons in step
 * with the balance. OnCreate works out the next level and its price, then OnStart shows the
 * maximum, announces the start values or replays the stored level. The paid and the free path
 * share UpgradeAction, which broadcasts the limits, and Advance, which stores the level and moves
 * on; UpdateCost follows while levels remain. _nextLevel indexes the level on offer, so the one
 * owned is _nextLevel - 1.
 */
#include "game/economy/upgrade_item.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/money_text.h"
#include "game/economy/wallet.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeItem)

namespace {
constexpr float kSpeedStep = 0.1f;

// The format, or its two values side by side when the data gives none.
// The table's format filled with both values, or "<current> > <next>", into an inline buffer:
// a label this short never reaches the heap.
void Fill(fmt::memory_buffer& out, const std::string& format, const std::string& current,
          const std::string& next) {
    if (!format.empty()) {
        try {
            fmt::format_to(std::back_inserter(out), fmt::runtime(format), current, next);
            return;
        } catch (const fmt::format_error&) {
            // A bad format may throw after part of it was written, so the buffer is emptied before
            // the plain form goes in.
            out.clear();
        }
    }
    fmt::format_to(std::back_inserter(out), "{} > {}", current, next);
}

std::string Speed(float value) {
    return fmt::format("{:g}", value);
}
}  // namespace

std::string UpgradeItem::PrefsKey() const {
    return std::string(kPrefsKey) + std::string(engine::EnumName(_type));
}

// The tags go in before formatting, so that Fill can put the values inside them; fmt copies text
// outside the braces as it stands.
std::string UpgradeItem::Recolour(const std::string& format) {
    std::string out;
    for (char c : format) {
        if (c == '{')
            out += "<color=green>{";
        else if (c == '}')
            out += "}</color>";
        else
            out += c;
    }
    return out;
}

int UpgradeItem::GetLevelsCount() const {
    return static_cast<int>(_type == UpgradeType::Speed ? _speedConfig.Levels.size()
                                                        : _capacityConfig.Levels.size());
}

// Returns -1 for a level outside the list; Wallet::CanAfford refuses negative prices, so such a
// level cannot be bought.
int UpgradeItem::GetCostByLevel(int level) const {
    if (level < 0 || level >= GetLevelsCount()) return -1;
    const auto index = static_cast<std::size_t>(level);
    return _type == UpgradeType::Speed ? _speedConfig.Levels[index].Cost
                                       : _capacityConfig.Levels[index].Cost;
}

std::string UpgradeItem::BuyButtonPath() const {
    return _upgradeButton ? _upgradeButton->GetNode().Path() : std::string();
}

// The level check is needed because _nextCost keeps the last price once the final level is taken.
bool UpgradeItem::IsAvailable() const {
    return !IsMaxLevel() && Wallet::CanAfford(_nextCost);
}

void UpgradeItem::OnCreate() {
    auto& localisation = engine::Localisation::Current();
    _maxGradeText = localisation.Translate(kMaxGradeKey);
    if (_type == UpgradeType::Capacity) {
        if (localisation.Has("CapacityUpgradeText"))
            _capacityConfig.StringFormat = localisation.Translate("CapacityUpgradeText");
        _capacityConfig.StringFormat = Recolour(_capacityConfig.StringFormat);
    } else {
        if (localisation.Has("SpeedUpgradeText"))
            _speedConfig.StringFormat = localisation.Translate("SpeedUpgradeText");
        _speedConfig.StringFormat = Recolour(_speedConfig.StringFormat);
        // The start speed comes from AnalyticsManager and replaces the one in the data. With 4 the
        // start limits are 3 and 4, level 0 gets 3.1 and 4.1, and level 2 gets 3.3 and 4.3.
        _speedConfig.StartMaxSpeed = AnalyticsManager::Instance().StartSpeed();
        _speedConfig.StartMinSpeed = _speedConfig.StartMaxSpeed - 1;
        for (std::size_t n = 0; n < _speedConfig.Levels.size(); ++n) {
            const float up = static_cast<float>(n + 1) * kSpeedStep;
            _speedConfig.Levels[n].MaxSpeed = _speedConfig.StartMaxSpeed + up;
            _speedConfig.Levels[n].MinSpeed = _speedConfig.StartMinSpeed + up;
        }
    }
    if (_descriptionText) _descriptionText->SetRichText(true);
    // The stored number is the index of the last level taken, so -1 stands for none and gives 0
    // here; anything lower is raised to 0 below.
    _nextLevel = DataController::GetUpgradeLevel(PrefsKey()) + 1;
    if (_nextLevel < 0) _nextLevel = 0;
    if (!IsMaxLevel()) _nextCost = GetCostByLevel(_nextLevel);
}

void UpgradeItem::OnStart() {
    if (IsMaxLevel()) {
        ShowMaximum();
        return;
    }
    if (_nextLevel == 0) {
        UpdateCost();
        UpdateDescription();
        AnnounceStartValues();
        return;
    }
    // Steps back to the owned level so that UpgradeFree announces it again. With 1 stored,
    // _nextLevel goes from 2 to 1; level 1 is announced and stored once more, and Advance returns
    // it to 2.
    --_nextLevel;
    UpgradeFree();
}

void UpgradeItem::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_CURRENCY_CHANGED, this, &UpgradeItem::CheckAvailability);
    if (_upgradeButton) _upgradeButton->OnClick().Add(this, &UpgradeItem::Upgrade);
    if (_rewardButton) _rewardButton->OnClick().Add(this, &UpgradeItem::ShowRewardAndUpgrade);
    // The button follows the balance it missed while hidden; the mark hears of it on the next
    // change.
    if (_upgradeButton && !IsMaxLevel())
        _upgradeButton->SetInteractable(Wallet::CanAfford(_nextCost));
}

void UpgradeItem::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_CURRENCY_CHANGED, this, &UpgradeItem::CheckAvailability);
    if (_upgradeButton) _upgradeButton->OnClick().Remove(this, &UpgradeItem::Upgrade);
    if (_rewardButton) _rewardButton->OnClick().Remove(this, &UpgradeItem::ShowRewardAndUpgrade);
}

// Indexes the list unchecked, so callers must rule out the maximum level first.
void UpgradeItem::UpgradeAction() {
    const auto index = static_cast<std::size_t>(_nextLevel);
    if (_type == UpgradeType::Capacity) {
        Bus().Broadcast(MessagesKeys::SET_CAPACITY, _capacityConfig.Levels[index].Capacity);
    } else {
        const SpeedUpgradeLevel& level = _speedConfig.Levels[index];
        Bus().Broadcast(MessagesKeys::SET_SPEED_LIMITS, level.MinSpeed, level.MaxSpeed);
    }
}

void UpgradeItem::AnnounceStartValues() {
    if (_type == UpgradeType::Capacity)
        Bus().Broadcast(MessagesKeys::SET_CAPACITY, _capacityConfig.StartCapacity);
    else
        Bus().Broadcast(MessagesKeys::SET_SPEED_LIMITS, _speedConfig.StartMinSpeed,
                        _speedConfig.StartMaxSpeed);
}

// The level is announced and stored before the money goes. TrySpend broadcasts the currency
// change, which can run CheckAvailability while _nextCost still holds the old price; UpdateCost
// then sets the new one and checks again.
void UpgradeItem::Upgrade() {
    if (IsMaxLevel() || !Wallet::CanAfford(_nextCost)) return;
    const int price = _nextCost;
    engine::StorageTransaction purchase;
    UpgradeAction();
    Advance();
    Wallet::TrySpend(price);
    if (!IsMaxLevel()) UpdateCost();
}

void UpgradeItem::UpgradeFree() {
    if (IsMaxLevel()) return;
    UpgradeAction();
    Advance();
    if (!IsMaxLevel()) UpdateCost();
}

// Stores the level just announced and moves on to the next one.
void UpgradeItem::Advance() {
    DataController::SetUpgradeLevel(PrefsKey(), _nextLevel);
    ++_nextLevel;
    if (IsMaxLevel())
        ShowMaximum();
    else
        UpdateDescription();
}

void UpgradeItem::ShowRewardAndUpgrade() {
    if (IsMaxLevel()) return;
    // The reward may arrive later, so UpgradeFree checks the maximum again for itself.
    AdsManager::Instance().ShowRewardVideo(
        PrefsKey(), [this] { UpgradeFree(); }, this);
}

void UpgradeItem::UpdateCost() {
    _nextCost = GetCostByLevel(_nextLevel);
    if (_costText) _costText->SetText(MoneyText(_nextCost, MoneyStyle::Bare));
    CheckAvailability();
}

void UpgradeItem::UpdateDescription() {
    if (!_descriptionText || IsMaxLevel()) return;
    const auto next = static_cast<std::size_t>(_nextLevel);
    fmt::memory_buffer text;
    if (_type == UpgradeType::Capacity) {
        // Before the first purchase there is no earlier level to read, so the start value is used:
        // a start of 15 and a first level of 20 read "15 > 20" in the plain form.
        const int current = _nextLevel == 0 ? _capacityConfig.StartCapacity
                                            : _capacityConfig.Levels[next - 1].Capacity;
        Fill(text, _capacityConfig.StringFormat, std::to_string(current),
             std::to_string(_capacityConfig.Levels[next].Capacity));
    } else {
        const float current =
            _nextLevel == 0 ? _speedConfig.StartMaxSpeed : _speedConfig.Levels[next - 1].MaxSpeed;
        Fill(text, _speedConfig.StringFormat, Speed(current),
             Speed(_speedConfig.Levels[next].MaxSpeed));
    }
    _descriptionText->SetText(std::string_view(text.data(), text.size()));
}

void UpgradeItem::ShowMaximum() {
    if (_upgradeButton) _upgradeButton->GetNode().SetActive(false);
    if (_rewardButton) _rewardButton->GetNode().SetActive(false);
    if (_descriptionText) _descriptionText->SetText(_maxGradeText);
    // CheckAvailability returns early at the maximum, so the exclamation mark is told from here.
    Bus().Broadcast(MessagesKeys::ON_UPGRADE_ITEM_STATE_CHANGED);
}

// Runs on each currency change while enabled and after each price update; the broadcast makes the
// exclamation mark check its items again.
void UpgradeItem::CheckAvailability() {
    if (IsMaxLevel()) return;
    if (_upgradeButton) _upgradeButton->SetInteractable(Wallet::CanAfford(_nextCost));
    Bus().Broadcast(MessagesKeys::ON_UPGRADE_ITEM_STATE_CHANGED);
}

}  // namespace game

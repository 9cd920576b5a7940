/*
 * Turns the state of the bots into errands for the pilot: refuelling first, then buying, then
 * collecting from the offloading point. Bind must run for a scene before the rest has anything to
 * work on, since it fills the weak handles that the errands and ButtonToPress read. An errand
 * brings the player within reach of a bot, while the button paths from Buttons and ButtonToPress
 * name what to press there.
 */
#include "game/autoplay/bots_planner.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_free_button.h"
#include "game/bots/bots_activator_controller.h"
#include "game/bots/bots_offloading_point_trigger.h"
#include "game/core/data_controller.h"
#include "game/economy/buyable_bot.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/player/part.h"
#include "game/production/collect_trigger.h"

namespace game {

namespace {
constexpr const char* kShop = "Shared/BotsShop/Slot";
// Long enough for the offer panel to show and the buy button to be pressed.
constexpr float kBuyPatience = 4.0f;
// A rewarded video plays before the bot starts again.
constexpr float kRefuelPatience = 12.0f;
constexpr float kBotReach = 0.8f;
constexpr double kRefuelRetry = 60.0;
// A bot the builder cannot get to (stuck behind a hedge) is left for a later try.
constexpr double kRefuelGiveUp = 30.0;

std::string SlotPath(int id) {
    return kShop + std::to_string(id);
}

// Whether a bought bot would have work: a converting bot needs its converters.
bool HasWork(int id) {
    // The block converter bot needs converter 0, the brick one needs converters 0 and 1; other ids
    // have work from the start.
    if (id == BotsActivatorController::id_converting_block)
        return DataController::IsConverterBought(0);
    if (id == BotsActivatorController::id_converting_brick)
        return DataController::IsConverterBought(0) && DataController::IsConverterBought(1);
    return true;
}
}  // namespace

std::vector<std::string> BotsPlanner::Buttons() {
    std::vector<std::string> buttons;
    for (int id = 0; id < kBots; ++id) {
        // A bot given away is taken before one is paid for.
        buttons.push_back(SlotPath(id) + "/Spot/Panel/FreeButton");
        buttons.push_back(SlotPath(id) + "/Spot/Panel/BuyButton");
        buttons.push_back(SlotPath(id) + "/Bot/Refuel");
    }
    return buttons;
}

void BotsPlanner::Bind(engine::Scene& scene) {
    for (int id = 0; id < kBots; ++id) {
        engine::Node* node = scene.Find(SlotPath(id));
        // A shop slot missing from this scene leaves an empty handle, which Buy and Refuel skip.
        slots_[static_cast<std::size_t>(id)] = node ? node->GetComponent<BuyableBot>() : nullptr;
    }
    freeButtons_ = {};
    for (BotFreeButton* button : scene.FindObjectsOfType<BotFreeButton>(true))
        for (int id = 0; id < kBots; ++id)
            if (button->Bot() && button->Bot() == slots_[static_cast<std::size_t>(id)].Get())
                freeButtons_[static_cast<std::size_t>(id)] = button;
    stageBots_.clear();
    // Whatever is not in slots_ counts as a stage bot, so the shop slots have to be filled before
    // this search. Bots without a canvas are left out, as they have no buy button to name.
    for (BuyableBot* slot : scene.FindObjectsOfType<BuyableBot>(true))
        if (std::find(slots_.begin(), slots_.end(), engine::Weak<BuyableBot>(slot)) ==
                slots_.end() &&
            slot->Canvas())
            stageBots_.push_back({slot, slot->Canvas()->GetNode().Path() + "/BuyButton"});
    engine::Node* drop = scene.Find("Shared/BotsOffloadingPoint");
    drop_ = drop ? drop->GetComponent<BotsOffloadingPointTrigger>() : nullptr;
}

PilotErrand BotsPlanner::Next(const PilotView& view) {
    if (PilotErrand errand = Refuel(); !errand.IsIdle()) return errand;
    if (PilotErrand errand = Buy(); !errand.IsIdle()) return errand;
    return TakeFromDrop(view);
}

bool BotsPlanner::IsFree(int id) const {
    const BotFreeButton* button = freeButtons_[static_cast<std::size_t>(id)].Get();
    return button && button->IsUnused();
}

namespace {
// Walks up to an offered bot the pilot can have, so its offer panel shows.
PilotErrand BuyErrand(const BuyableBot* slot, bool given) {
    // A bot given away skips the price check; otherwise the currency must cover the full cost
    // before the walk starts.
    if (!slot || !slot->GetNode().ActiveInHierarchy() || !slot->IsOffered() || slot->IsBought() ||
        (!given && DataController::Currency() < slot->Cost()))
        return {};
    PilotErrand errand;
    errand.Describe("{} bot {}", given ? "take free" : "buy", slot->Id());
    errand.place = &slot->GetNode();
    errand.reach = kBotReach;
    // The errand may outlive its bot, so it holds a weak handle and ends when the bot is gone. It
    // also ends once the bot is bought, when the money has been spent elsewhere, or when `there`
    // passes kBuyPatience without a purchase.
    errand.done = [spot = engine::Weak<const BuyableBot>(slot), given](const PilotView&,
                                                                       float there) {
        return !spot || spot->IsBought() || (!given && DataController::Currency() < spot->Cost()) ||
               there > kBuyPatience;
    };
    return errand;
}
}  // namespace

PilotErrand BotsPlanner::Buy() const {
    // The lowest id that has work and can be had wins, not the cheapest; shop bots come before
    // stage bots.
    for (int id = 0; id < kBots; ++id) {
        if (!HasWork(id)) continue;
        PilotErrand errand = BuyErrand(slots_[static_cast<std::size_t>(id)].Get(), IsFree(id));
        if (!errand.IsIdle()) return errand;
    }
    // Stage bots have no free button, so they are always paid for.
    for (const StageBot& stageBot : stageBots_)
        if (PilotErrand errand = BuyErrand(stageBot.slot.Get(), false); !errand.IsIdle())
            return errand;
    return {};
}

// A stage's own bot is bought through its panel, shown while the player stands at it.
std::string_view BotsPlanner::ButtonToPress() const {
    // The returned view points into stageBots_ and stays valid only until Bind rebuilds that list.
    for (const StageBot& stageBot : stageBots_) {
        const BuyableBot* slot = stageBot.slot.Get();
        const BuyableWorldCanvas* panel = slot ? slot->Canvas() : nullptr;
        if (panel && !slot->IsBought() && panel->GetNode().ActiveInHierarchy() &&
            panel->IsCanvasEnabled())
            return stageBot.buyButton;
    }
    return {};
}

PilotErrand BotsPlanner::Refuel() {
    const double now = engine::Time::GameTime();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const BuyableBot* slot = slots_[i].Get();
        const BotController* bot = slot ? slot->Bot() : nullptr;
        // nextRefuel_ starts at zero, so a bot's first refuel is not held back by the retry time.
        if (!slot || !slot->IsBought() || !bot || !bot->Energy() || !bot->Energy()->IsTired() ||
            !bot->GetNode().ActiveInHierarchy() || now < nextRefuel_[i])
            continue;
        // The retry time is set when the errand is handed out, whether or not it succeeds. An
        // errand given at 100 is over soon after 130 at the latest, and the same bot is not
        // offered again before 160, which leaves the time between for other errands.
        nextRefuel_[i] = now + kRefuelRetry;
        PilotErrand errand;
        errand.Describe("refuel bot {}", bot->Id());
        errand.place = &bot->GetNode();
        errand.reach = kBotReach;
        errand.done = [energy = engine::Weak<const BotEnergyController>(bot->Energy()),
                       since = now](const PilotView&, float there) {
            return !energy || !energy->IsTired() || there > kRefuelPatience ||
                   engine::Time::GameTime() - since > kRefuelGiveUp;
        };
        return errand;
    }
    return {};
}

PilotErrand BotsPlanner::TakeFromDrop(const PilotView& view) const {
    const BotsOffloadingPointTrigger* drop = drop_.Get();
    const CollectTrigger* pile = drop ? drop->Pile() : nullptr;
    if (!pile || view.room == 0 || pile->PartsCount() == 0 || !pile->Peek()) return {};
    // Only the type of the part that Peek returns is considered; if that type is not needed, the
    // pile is left alone.
    const PartType type = pile->Peek()->partType;
    // With 10 needed and 4 carried, 6 are wanted, and the target passed on below is the carried
    // total of 10, not the 6 to pick up.
    const int wanted = view.needed[KindIndex(type)] - view.carried[KindIndex(type)];
    if (wanted <= 0) return {};
    return CollectFromPile(PileView{pile, type, pile->PartsCount(), false},
                           view.carried[KindIndex(type)] + wanted);
}

}  // namespace game

#include "game/autoplay/production_planner.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/reflect/enum_traits.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/economy/buyable_converter.h"
#include "game/economy/sell_trigger.h"
#include "game/economy/wallet.h"
#include "game/player/player_collection_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/converting_conveer.h"
#include "game/production/input_conveer_trigger.h"

namespace game {

namespace {
// Standing at a converter's input or the sell point this long with nothing changing: done.
constexpr float kPatience = 2.0f;
// How long to stand at an offer for the buy button to be pressed.
constexpr float kBuyPatience = 3.0f;
// Well inside the converters' and the sell point's trigger volumes (1.3 m and more from their
// centres to their edges), and wide enough that the player, turning as it walks, cannot
// circle round the centre without ever arriving.
constexpr float kZoneReach = 1.2f;
constexpr float kOfferReach = 2.0f;
// A spawner pile holding this many planks has some to spare for selling.
constexpr int kPlanksToSpare = 10;
constexpr int kMaxChain = 4;

int Total(const PartCounts& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0);
}
}  // namespace

std::vector<std::string> ProductionPlanner::BuyButtons() {
    return {"Shared/BlocksConverter/Offer/Panel/BuyButton",
            "Shared/BricksConverter/Offer/Panel/BuyButton"};
}

void ProductionPlanner::ReadMachines(engine::Scene& scene) {
    machines_.clear();
    offers_.clear();
    scene.ForEachObjectOfType<BuyableConverter>([this](const BuyableConverter& spotRef) {
        const BuyableConverter* spot = &spotRef;
        if (spot->IsOffered()) offers_.push_back(spot);
        const ConvertingConveer* converter = spot->Conveer();
        if (!spot->IsBought() || !converter || !converter->IsActiveAndEnabled() ||
            !converter->OutputTrigger())
            return;
        const auto* input = converter->GetNode().GetComponentInChildren<InputConveerTrigger>();
        if (!input) return;
        machines_.push_back(
            {spot, converter, converter->InputPartType(), converter->OutputPartType(),
             converter->OutputCount(), converter->InputCount() + converter->ConvertingObjects(),
             converter->CanInput(), &input->GetNode(), &converter->OutputTrigger()->GetNode()});
    });
    sell_ = scene.FindObjectOfType<SellTrigger>();
}

int ProductionPlanner::Wanted(const PilotView& view, PartType kind, int depth) const {
    int wanted = view.needed[KindIndex(kind)];
    if (depth > kMaxChain) return wanted;
    for (const Machine& machine : machines_)
        if (machine.from == kind) wanted += Deficit(view, machine, depth + 1);
    return wanted;
}

int ProductionPlanner::Deficit(const PilotView& view, const Machine& machine, int depth) const {
    const int owed = Wanted(view, machine.to, depth) - view.carried[KindIndex(machine.to)] -
                     machine.pile - machine.inside;
    return std::max(0, owed);
}

PilotErrand ProductionPlanner::Next(const PilotView& view) {
    ReadMachines(engine::Engine::Current().ActiveScene());
    for (auto make :
         {&ProductionPlanner::Buy, &ProductionPlanner::Feed, &ProductionPlanner::FetchInput})
        if (PilotErrand errand = (this->*make)(view); !errand.IsIdle()) return errand;
    if (PilotErrand errand = TakeOutput(view, false); !errand.IsIdle()) return errand;
    if (PilotErrand errand = Earn(view); !errand.IsIdle()) return errand;
    return TakeOutput(view, true);
}

PilotErrand ProductionPlanner::Buy(const PilotView& /*view*/) const {
    for (const BuyableConverter* spot : offers_) {
        if (!Wallet::CanAfford(spot->Cost())) continue;
        PilotErrand errand;
        errand.Describe("buy {}", std::string_view(spot->GetNode().Name()));
        errand.place = &spot->GetNode();
        errand.reach = kOfferReach;
        errand.done = [spot = engine::Weak<const BuyableConverter>(spot)](const PilotView&,
                                                                          float there) {
            return !spot || !spot->IsOffered() || !Wallet::CanAfford(spot->Cost()) ||
                   there > kBuyPatience;
        };
        return errand;
    }
    return {};
}

PilotErrand ProductionPlanner::Feed(const PilotView& view) const {
    for (const Machine& machine : machines_) {
        const std::size_t from = KindIndex(machine.from);
        if (!machine.canInput || view.carried[from] == 0 || Deficit(view, machine) == 0) continue;
        PilotErrand errand;
        errand.Describe("feed {} to {}", engine::EnumName(machine.from),
                        std::string_view(machine.spot->GetNode().Name()));
        errand.place = machine.input;
        errand.reach = kZoneReach;
        errand.done = [converter = engine::Weak<const ConvertingConveer>(machine.converter), from,
                       carried = -1, since = 0.0f](const PilotView& v, float there) mutable {
            if (!converter || !converter->CanInput() || v.carried[from] == 0) return true;
            if (v.carried[from] != carried) {
                carried = v.carried[from];
                since = there;
            }
            return there - since > kPatience;
        };
        return errand;
    }
    return {};
}

// Planks (or whatever a converter takes) from a spawner's pile for a converter that needs them.
PilotErrand ProductionPlanner::FetchInput(const PilotView& view) const {
    if (view.room == 0) return {};
    for (const Machine& machine : machines_) {
        const int deficit = Deficit(view, machine);
        if (!machine.canInput || deficit == 0) continue;
        const int space = machine.converter->MaxInput() - machine.converter->InputCount();
        for (const PileView& pile : view.piles)
            if (pile.type == machine.from && (pile.parts > 0 || pile.refills)) {
                const int more = std::min({view.room, deficit, space});
                return CollectFromPile(pile, view.carried[KindIndex(pile.type)] + more);
            }
    }
    return {};
}

// A converter's output, when the building needs it; with `waitForIt`, also while the pile is
// still empty but the machine is making what is needed.
PilotErrand ProductionPlanner::TakeOutput(const PilotView& view, bool waitForIt) const {
    if (view.room == 0) return {};
    for (const Machine& machine : machines_) {
        const int have = view.carried[KindIndex(machine.to)];
        const int more = std::min(view.room, Wanted(view, machine.to) - have);
        if (more <= 0 || (machine.pile == 0 && (!waitForIt || machine.inside == 0))) continue;
        const auto* pile = machine.converter->OutputTrigger();
        PilotErrand errand =
            CollectFromPile({pile, machine.to, machine.pile, machine.inside > 0}, have + more);
        errand.reach = kZoneReach;
        return errand;
    }
    return {};
}

// Sells what nobody needs; and, when there is money to earn (an offer not yet affordable, or
// planks to spare at the spawner while the building still waits for parts), fetches planks to
// sell.
PilotErrand ProductionPlanner::Earn(const PilotView& view) const {
    if (!sell_) return {};
    const int carried = Total(view.carried);
    bool anyWanted = false;
    for (std::size_t k = 0; k < kPartKinds; ++k)
        if (view.carried[k] > 0 && Wanted(view, static_cast<PartType>(k)) > 0) anyWanted = true;
    if (carried > 0 && !anyWanted) {
        PilotErrand errand;
        errand.Describe("sell {} parts", carried);
        errand.place = &sell_->GetNode();
        errand.reach = kZoneReach;
        errand.done = [carried = -1, since = 0.0f](const PilotView& v, float there) mutable {
            const int now = Total(v.carried);
            if (now == 0) return true;
            if (now != carried) {
                carried = now;
                since = there;
            }
            return there - since > kPatience;
        };
        return errand;
    }
    if (carried > 0 || view.room == 0) return {};
    const bool owed = std::any_of(offers_.begin(), offers_.end(), [](const BuyableConverter* s) {
        return !Wallet::CanAfford(s->Cost());
    });
    const bool spare = !view.items.empty();
    for (const PileView& pile : view.piles)
        if (pile.type == PartType::Plank && (owed || (spare && pile.parts >= kPlanksToSpare)) &&
            Wanted(view, PartType::Plank) == 0)
            return CollectFromPile(pile, std::min(view.room, std::max(pile.parts, 1)));
    return {};
}

}  // namespace game

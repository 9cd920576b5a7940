#include <limits>

#include "engine/scene/node.h"
#include "game/autoplay/pilot_errand.h"
#include "game/construction/construct_item.h"
#include "game/production/collect_trigger.h"

namespace game {

namespace {
// A piece that takes nothing for this long while the player stands in it is not being fed.
constexpr float kHandOverPatience = 2.0f;
// A pile that gives nothing for this long has nothing to give soon.
constexpr float kPilePatience = 1.5f;
// A pile that should refill but has given nothing this long will not soon (its machine is
// stopped or starved); the pilot goes and does something else first.
constexpr float kRefillPatience = 20.0f;

// The nearest of the views that `wanted` picks, or null.
template <class Views, class Wanted, class Place>
auto Nearest(const Views& views, engine::Vec3 from, Wanted wanted, Place place) {
    const typename Views::value_type* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& view : views) {
        if (!wanted(view)) continue;
        const float distance = engine::Distance(from, place(view));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &view;
        }
    }
    return best;
}

PilotErrand Deliver(const ItemView& target) {
    const ConstructItem* item = target.item;
    const PartType type = target.type;
    PilotErrand errand;
    errand.Describe("deliver {} to {}", engine::EnumName(type),
                    std::string_view(item->GetNode().Name()));
    errand.place = &item->GetNode();
    errand.reach = ReachOf(*item);
    errand.done = [item = engine::Weak<const ConstructItem>(item), type, left = -1, since = 0.0f](
                      const PilotView& view, float there) mutable {
        if (!item || item->IsFull() || !item->IsActiveAndEnabled()) return true;
        if (view.carried[KindIndex(type)] == 0) return true;
        if (item->PartsLeft() != left) {
            left = item->PartsLeft();
            since = there;
        }
        return there - since > kHandOverPatience;
    };
    return errand;
}

}  // namespace

PilotErrand CollectFromPile(const PileView& source, int wanted) {
    const CollectTrigger* pile = source.pile;
    const PartType type = source.type;
    PilotErrand errand;
    errand.Describe("collect {}", engine::EnumName(type));
    errand.place = &pile->GetNode();
    errand.reach = kPileReach;
    errand.done = [pile = engine::Weak<const CollectTrigger>(pile), type, wanted,
                   refills = source.refills, carried = -1,
                   since = 0.0f](const PilotView& view, float there) mutable {
        const int have = view.carried[KindIndex(type)];
        if (!pile || view.room == 0 || have >= wanted) return true;
        if (have != carried) {
            carried = have;
            since = there;
        }
        const bool waited = there - since > kPilePatience;
        return pile->PartsCount() == 0 && waited &&
               (have > 0 || !refills || there - since > kRefillPatience);
    };
    return errand;
}

PilotErrand BuildingPlanner::Next(const PilotView& view) {
    const engine::Vec3 at = view.PlayerPosition();
    const auto deliverable = [&view](const ItemView& item) {
        return view.carried[KindIndex(item.type)] > 0;
    };
    if (const ItemView* item = Nearest(view.items, at, deliverable,
                                       [](const ItemView& v) { return PlaceOf(*v.item); }))
        return Deliver(*item);

    if (view.room == 0) return {};
    const auto useful = [&view](const PileView& pile) {
        return view.needed[KindIndex(pile.type)] > view.carried[KindIndex(pile.type)] &&
               (pile.parts > 0 || pile.refills);
    };
    if (const PileView* pile =
            Nearest(view.piles, at, useful, [](const PileView& v) { return PlaceOf(*v.pile); }))
        return CollectFromPile(*pile, view.needed[KindIndex(pile->type)]);
    return {};
}

}  // namespace game

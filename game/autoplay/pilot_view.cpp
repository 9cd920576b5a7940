/*
 * Takes a snapshot of the scene for the planners: the player and its load, the unfinished pieces,
 * and the spawners' piles. Read empties the previous snapshot before looking for the player, so a
 * missing or inactive one leaves nothing stale behind. The free functions turn a pile or piece
 * from that snapshot into a place to walk to and a distance that counts as arrival.
 */
#include "game/autoplay/pilot_view.h"

#include "engine/physics/primitive_colliders.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/construction/construct_item.h"
#include "game/player/part.h"
#include "game/player/player_collection_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/part_spawner.h"

namespace game {

namespace {
// Inside the hand-over sphere with room to spare for the player's own reach.
constexpr float kItemReachShare = 0.8f;
// A distance, unlike the share above that has the same value.
constexpr float kDefaultItemReach = 0.8f;
}  // namespace

void PilotView::Read(engine::Scene& scene) {
    PilotView& view = *this;
    view.carried = {};
    view.room = 0;
    view.needed = {};
    view.piles.clear();
    view.items.clear();
    view.player = scene.FindObjectOfType<PlayerCollectionController>();
    if (!view.player || !view.player->IsActiveAndEnabled()) {
        view.player = nullptr;
        return;
    }
    for (const Part* part : view.player->AllParts()) ++view.carried[KindIndex(part->partType)];
    // Kept from going negative because the planner tests for room == 0: 7 parts with a capacity of
    // 5 must give 0, not -2.
    view.room =
        std::max(0, view.player->Capacity() - static_cast<int>(view.player->AllParts().size()));

    for (const ConstructItem* item : ActiveConstructItemsHandler::ActiveItems()) {
        if (!item->IsActiveAndEnabled() || item->IsFull()) continue;
        view.items.push_back({item, item->Type(), item->PartsLeft()});
        // Adds up across pieces of one kind: two lacking 3 and 4 parts make 7.
        view.needed[KindIndex(item->Type())] += item->PartsLeft();
    }
    scene.ForEachObjectOfType<PartSpawner>([&view](PartSpawner& spawner) {
        // Empty piles are listed too, since a spawner refills them.
        if (const CollectTrigger* pile = spawner.Pile(); pile && pile->IsActiveAndEnabled())
            view.piles.push_back({pile, spawner.Type(), pile->PartsCount(), true});
    });
}

engine::Vec3 PilotView::PlayerPosition() const {
    return player ? player->GetNode().Position() : engine::Vec3{};
}

engine::Vec3 PlaceOf(const CollectTrigger& pile) {
    return pile.GetNode().Position();
}

engine::Vec3 PlaceOf(const ConstructItem& item) {
    return item.GetNode().Position();
}

float ReachOf(const ConstructItem& item) {
    const auto* sphere = item.GetNode().GetComponent<engine::SphereCollider>();
    return sphere ? sphere->Radius() * kItemReachShare : kDefaultItemReach;
}

}  // namespace game

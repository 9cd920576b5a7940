/*
 * Loads the dog house prefab into a test world and checks its content by playing it. The fixture
 * sets up a scene with a parts pool and the building, activates the manager and steps once; the
 * tests then walk the manager's items or the shared list of active ones. Building is driven by
 * that active list: filling an item can open others, so the helper reads the list again each
 * round. Saved progress is read back from storage, which checks what was written and not only what
 * the items hold in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/storage.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/construction/construction_manager.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "tests/support/test_world.h"

namespace {

using game::ConstructItem;
using game::PartType;

// Stage 0's first building as the level holds it, over a pool of planks and bricks.
class DogHouseContent : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
                {"type": "Plank", "amount": 8, "template": "prefabs/parts/plank.prefab.json"},
                {"type": "Brick", "amount": 8, "template": "prefabs/parts/brick.prefab.json"}]}]},
            {"name": "DogHouse", "prefab": "prefabs/buildings/dog_house.prefab.json"}]})");
        // The scene has to be loaded first, because Manager() finds the building by name and
        // dereferences the result unchecked.
        Manager().Activate();
        world.Step();
    }
    game::ConstructionManager& Manager() {
        return *world.Scene().Find("DogHouse")->GetComponent<game::ConstructionManager>();
    }
    // Hands planks, one item at a time, to whatever plank item is open, as a player would.
    int BuildEveryPlankItem() {
        int delivered = 0;
        // Each round fills one item. The bound ends the loop even if a full item stays in the
        // active list, where it would be picked again and again.
        for (int round = 0; round < 100; ++round) {
            ConstructItem* open = nullptr;
            // The last plank item in the list wins; the order does not matter, since the others
            // are still there in the next round.
            for (ConstructItem* item : game::ActiveConstructItemsHandler::ActiveItems())
                if (item->Type() == PartType::Plank) open = item;
            if (!open) break;
            // This inner loop has no bound of its own, so it relies on AddPart bringing the item
            // closer to full.
            while (!open->IsFull()) {
                game::Part* part =
                    game::PartsPoolController::Instance()->GetPoolObject(PartType::Plank);
                part->GetNode().SetActive(true);
                open->AddPart(*part);
                ++delivered;
                // Game time passes between parts, so what AddPart starts can move on before IsFull
                // is asked again.
                world.AdvanceGame(0.2);
            }
            // A longer wait after the last part gives the items that follow time to open before
            // the list is read again.
            world.AdvanceGame(0.5);
        }
        return delivered;
    }
    testing_support::TestWorld world;
};

TEST_F(DogHouseContent, HasEnoughItemsAndAGraphThatBranches) {
    const auto& items = Manager().Items();
    EXPECT_GE(items.size(), 8u);
    int branching = 0;
    for (ConstructItem* item : items) {
        // The assertions stop the test before the null pointer would be dereferenced below.
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->Node(), nullptr) << item->GetNode().Name() << " has no node";
        if (item->Node()->Nodes().size() >= 2) ++branching;
    }
    EXPECT_GE(branching, 2) << "at least two nodes open two ways";
    EXPECT_EQ(game::ActiveConstructItemsHandler::ActiveItems().size(), 1u) << "the floor first";
}

TEST_F(DogHouseContent, APieceAppearsWithNothingOfItRaised) {
    const ConstructItem& floor = *Manager().RootItem();
    const auto* piece = floor.GetNode().Find("Piece")->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(piece->GetMaterial().GetFloat(ConstructItem::kPropKey), 0.0f)
        << "drawn only below the floor's lowest point";
}

TEST_F(DogHouseContent, EveryPlankItemCanBeBuiltNowAndTheBlockAndBrickItemsWait) {
    const int delivered = BuildEveryPlankItem();
    int plankParts = 0;
    // A set makes the comparison independent of the order of Items().
    std::set<std::string> waiting;
    for (ConstructItem* item : Manager().Items()) {
        if (item->Type() == PartType::Plank) {
            EXPECT_TRUE(item->IsFull()) << item->GetNode().Name();
            plankParts += item->TotalPartsCount();
        } else {
            EXPECT_FALSE(item->IsFull());
            // Items still hidden are left out, so the set holds just those that are open but need
            // another part type.
            if (item->GetNode().ActiveInHierarchy()) waiting.insert(item->GetNode().Name());
        }
    }
    // Equal sums mean that no item took more planks than its total and none was lost on the way.
    EXPECT_EQ(delivered, plankParts);
    EXPECT_EQ(waiting, (std::set<std::string>{"Porch", "RoofLeft", "RoofRight"}));
    const engine::IntMap saved =
        engine::Storage::Saves().Load("CONSTRUCTION_DogHouse", engine::IntMap{});
    int savedParts = 0;
    // The sum runs over all saved indices, so parts recorded for a block or brick item would break
    // the equality too.
    for (const auto& [index, count] : saved) savedParts += count;
    EXPECT_EQ(savedParts, plankParts);
}

// A player carrying parts sees where to hand them over: every piece, once shown, draws its
// hand-over zone above the site's slab, as wide as the trigger, and the trigger reaches over
// the whole of the piece.
TEST_F(DogHouseContent, EveryPieceShowsAZoneOverItsFootprintAboveTheSlab) {
    constexpr float kSlabTop = 0.1f;  // the stage's building site under the house
    for (ConstructItem* item : Manager().Items()) {
        SCOPED_TRACE(item->GetNode().Name());
        // Items that wait for an earlier one are hidden, so each is shown by hand before its zone
        // is measured.
        item->GetNode().SetActive(true);
        const auto* trigger = item->GetNode().GetComponent<engine::SphereCollider>();
        ASSERT_TRUE(trigger && trigger->IsTrigger());
        ASSERT_NE(item->Highlighter(), nullptr);
        const engine::Bounds zone = item->Highlighter()->WorldBounds();
        EXPECT_GT(zone.min.y, kSlabTop) << "drawn under the slab";
        EXPECT_NEAR(zone.max.x - zone.min.x, 2 * trigger->Radius(), 0.01f);
        EXPECT_NEAR(zone.max.z - zone.min.z, 2 * trigger->Radius(), 0.01f);
        // The collider's offset is added as it is, which fits nodes that are neither turned nor
        // scaled.
        const engine::Vec3 centre = trigger->GetNode().Position() + trigger->Center();
        const engine::Bounds piece =
            item->GetNode().Find("Piece")->GetComponent<engine::MeshRenderer>()->WorldBounds();
        // The point of a rectangle farthest from the centre is a corner, so four corners cover the
        // footprint. A piece reaching 1 either way in x and z needs a radius of at least 1.42.
        for (float x : {piece.min.x, piece.max.x})
            for (float z : {piece.min.z, piece.max.z})
                EXPECT_LE(std::hypot(x - centre.x, z - centre.z), trigger->Radius())
                    << "a corner of the piece outside its hand-over zone";
    }
}

}  // namespace

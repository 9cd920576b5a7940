/*
 * Tests how the pilot earns and uses a converter: it sells planks to pay for one, then feeds it
 * and carries its blocks to a piece that needs them. Load sets the level, builds the scene text
 * and registers a pilot with only the building and production planners. Each test then advances
 * game time in ten-second slices until its goal is met or 120 seconds are over, and reads the
 * outcome from recorded events, the wallet and the scene. Saved state that the scene starts from
 * has to be written before Load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "game/autoplay/pilot.h"
#include "game/autoplay/production_planner.h"
#include "game/construction/construct_item.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_converter.h"
#include "game/economy/wallet.h"
#include "game/player/player_collection_controller.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

// The player with its joystick, the plank spawner, the sell point, the money and the block
// converter's spot as the level scene has them, seen by a camera over the yard; the pilot
// plays through the stick and the buttons alone. Level 3: the converter is offered at once.
std::string Scene(const std::string& extra) {
    // The text breaks off inside the children of the top-level list, and `extra` goes in just
    // before the closing brackets. A non-empty `extra` must therefore start with a comma, as in `,
    // {"name": "Step"}`; an empty one leaves the JSON valid.
    return R"({"name": "t", "nodes": [
    {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 30, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 10, "template": "prefabs/parts/block.prefab.json"}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [40, 1, 40]}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 22, -16], "rotation": [55, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "JoystickCanvas", "prefab": "prefabs/player/joystick_canvas.prefab.json"},
    {"name": "Money", "prefab": "prefabs/economy/money.prefab.json"},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -6],
     "overrides": {".": {"PlayerMovementController": {"_joystick": "/JoystickCanvas/Joystick"}}}},
    {"name": "Shared", "children": [
        {"name": "PartSpawner", "prefab": "prefabs/production/plank_spawner.prefab.json",
         "position": [-8, 0, 0]},
        {"name": "SellTrigger", "prefab": "prefabs/economy/sell_point.prefab.json",
         "position": [8, 0, -6]},
        {"name": "BlocksConverter", "prefab": "prefabs/converters/converter_spot.prefab.json",
         "position": [-8, 0, 8], "rotation": [0, 90, 0]}]})" +
           extra + "]}";
}

class ProductionPlannerTest : public ::testing::Test {
protected:
    void Load(const std::string& extra = "") {
        // The level comes before the scene text, so the converter spot already finds level 3 when
        // it starts.
        game::DataController::SetLevel(3);
        world.LoadText(Scene(extra));
        // Only the errands under test: the money it earns goes to the converter alone.
        std::vector<std::unique_ptr<game::PilotPlanner>> planners;
        planners.push_back(std::make_unique<game::BuildingPlanner>());
        planners.push_back(std::make_unique<game::ProductionPlanner>());
        // The planners are moved in, so the pilot owns them from here on and the local list must
        // not be used again.
        world.Engine().AddService(typeid(game::Pilot),
                                  std::make_unique<game::Pilot>(
                                      game::ProductionPlanner::BuyButtons(), std::move(planners)));
    }
    game::BuyableConverter& Spot() {
        return *world.Scene()
                    .Find("Shared/BlocksConverter")
                    ->GetComponent<game::BuyableConverter>();
    }
    // Adds up the money paid out so far. Each LAUNCH_DOLLARS event counts as its third argument
    // times its fourth, so 3 and 5 add 15. Each product is cut to a whole number before it is
    // added.
    int Launched() const {
        int paid = 0;
        for (const auto& b : events.Events())
            if (b.name == game::MessagesKeys::LAUNCH_DOLLARS)
                paid += static_cast<int>(b.args[2].AsNumber() * b.args[3].AsNumber());
        return paid;
    }
    // The world is built before the recorder, and the recorder before Load runs, so events sent
    // while the scene loads are counted too.
    testing_support::TestWorld world;
    game_tests::EventRecorder events;
};

TEST_F(ProductionPlannerTest, SellsPlanksUntilItCanPayForTheConverterThenBuysIt) {
    Load();
    ASSERT_TRUE(Spot().IsOffered());
    // The purchase is noticed only at the end of a slice, so the pilot may have gone on for up to
    // ten seconds after buying.
    for (int i = 0; i < 12 && !Spot().IsBought(); ++i) world.AdvanceGame(10);
    ASSERT_TRUE(Spot().IsBought())
        << "still doing: " << world.Engine().FindService<game::Pilot>()->Errand().What();
    EXPECT_GT(events.Count(game::MessagesKeys::SHOW_SELL_INTER), 0) << "it sold to pay";
    world.AdvanceGame(15);  // it sells what it still carries; the last bundles are paid
    // The converter must be the only expense and every launched dollar must have reached the
    // wallet. Launches of 120 and a cost of 100, for example, have to leave 20. A bundle still on
    // its way would break the equality, hence the wait above.
    EXPECT_EQ(game::Wallet::Balance(), Launched() - Spot().Cost());
    EXPECT_TRUE(world.Scene()
                    .Find("Player")
                    ->GetComponent<game::PlayerCollectionController>()
                    ->AllParts()
                    .empty());
}

TEST_F(ProductionPlannerTest, FeedsTheConverterAndTakesItsBlocksToThePieceThatNeedsThem) {
    // Marks the converter as bought before the scene is loaded, so the pilot has nothing to earn
    // and can start on the blocks at once.
    game::DataController::SaveConverter(0);
    // The added piece takes four blocks and nothing else, so planks brought straight from the
    // spawner cannot fill it; they have to go through the converter.
    Load(R"(, {"name": "Step", "position": [0, 0, 6], "components": [
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5, "_center": [0, 0.6, 0]},
        {"type": "ConstructItem", "_type": "Block", "_totalPartsCount": 4},
        {"type": "ConstructNode", "_requiredItems": ["Step"]}]})");
    ASSERT_TRUE(Spot().IsBought());
    const auto& step = *world.Scene().Find("Step")->GetComponent<game::ConstructItem>();
    for (int i = 0; i < 12 && !step.IsFull(); ++i) world.AdvanceGame(10);
    EXPECT_TRUE(step.IsFull()) << "still doing: "
                               << world.Engine().FindService<game::Pilot>()->Errand().What();
    // A lower bound only, as the pilot may hand over more planks than the four blocks need before
    // the piece is full.
    EXPECT_GE(events.Count(game::MessagesKeys::ON_GIVE_TO_CONVEER), 4);
    EXPECT_EQ(events.Count(game::MessagesKeys::SHOW_SELL_INTER), 0) << "nothing to sell for";
}

}  // namespace

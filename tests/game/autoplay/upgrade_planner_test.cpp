/*
 * Plays a small scene through the autoplay pilot and checks that it uses one bonus pile for a
 * piece that one pile can fill. The scene text sets out two piles, a pool and a wall needing 8
 * bricks; the test hands the pilot two planners and from then on only advances time and looks. The
 * result is read twice, from the events the recorder collected and from the piles' own flags. The
 * level is set and the recorder built before the scene loads, and the pilot is added after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "game/autoplay/pilot.h"
#include "game/autoplay/upgrade_planner.h"
#include "game/construction/construct_item.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/production/bonus_parts_giver.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

// Two brick bonus piles on either side of the player and one brick piece needing fewer bricks
// than a pile holds; the pilot plays through the stick alone, its planners in the game's order.
constexpr const char* kScene = R"({"name": "t", "nodes": [
    {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Brick", "amount": 60, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [40, 1, 40]}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 22, -16], "rotation": [55, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "JoystickCanvas", "prefab": "prefabs/player/joystick_canvas.prefab.json"},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -6],
     "overrides": {".": {"PlayerMovementController": {"_joystick": "/JoystickCanvas/Joystick"}}}},
    {"name": "West", "prefab": "prefabs/production/bonus_pile.prefab.json", "position": [-6, 0, -6],
     "overrides": {".": {"BonusPartsGiver": {"_partsType": "Brick", "_indexForSave": 0}}}},
    {"name": "East", "prefab": "prefabs/production/bonus_pile.prefab.json", "position": [6, 0, -6],
     "overrides": {".": {"BonusPartsGiver": {"_partsType": "Brick", "_indexForSave": 1}}}},
    {"name": "Wall", "position": [0, 0, 4], "components": [
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5, "_center": [0, 0.6, 0]},
        {"type": "ConstructItem", "_type": "Brick", "_totalPartsCount": 8},
        {"type": "ConstructNode", "_requiredItems": ["Wall"]}]}]})";

TEST(UpgradePlannerTest, TakesOneBonusPileWhenItHoldsEnoughAndKeepsTheOtherForLater) {
    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    game::DataController::SetLevel(1);
    world.LoadText(kScene);
    std::vector<std::unique_ptr<game::PilotPlanner>> planners;
    planners.push_back(std::make_unique<game::UpgradePlanner>());
    planners.push_back(std::make_unique<game::BuildingPlanner>());
    // The pilot is registered under its own type, the key FindService uses below to name the
    // errand if the wall stays unfinished. It takes over the planners, so the local vector must
    // not be used after this.
    world.Engine().AddService(
        typeid(game::Pilot),
        std::make_unique<game::Pilot>(game::Pilot::DefaultButtons(), std::move(planners)));
    const auto& wall = *world.Scene().Find("Wall")->GetComponent<game::ConstructItem>();
    // Video time runs on the real clock, walking on the game clock: both advance.
    for (int i = 0; i < 30 && !wall.IsFull(); ++i) world.AdvanceReal(2);
    EXPECT_TRUE(wall.IsFull()) << "still doing: "
                               << world.Engine().FindService<game::Pilot>()->Errand().What();
    // Time goes on after the wall is full, because a pilot that wanted the second pile too would
    // need a while to walk there. Without it a count of 1 could simply mean that the test stopped
    // early.
    world.AdvanceReal(10);
    EXPECT_EQ(events.Count(game::MessagesKeys::BONUS_PARTS_TAKEN), 1);
    // Counted from the piles themselves: 2 would mean that none was taken and 0 that both were, so
    // 1 backs up the single event above.
    int unused = 0;
    for (const char* pile : {"West", "East"})
        unused += world.Scene().Find(pile)->GetComponent<game::BonusPartsGiver>()->IsUsed() ? 0 : 1;
    EXPECT_EQ(unused, 1) << "the second pile waits for a piece that needs it";
}

}  // namespace

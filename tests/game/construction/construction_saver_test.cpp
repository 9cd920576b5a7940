/*
 * Checks how a level with several buildings resumes: finished ones appear built, the next one
 * starts with its own saved progress, and completing a building adds its index to the saved list.
 * Start loads the level hidden, writes the saves and then shows it, so the managers find the saved
 * state when they start. The scene is small, with one two-part item per building, so that a single
 * node's completion finishes a building.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/storage.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_saver_manager.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "tests/support/test_world.h"

namespace {

// Two buildings of one item each, A then B; each is finished when its item's node completes.
std::string Building(const std::string& name, const std::string& type) {
    // Paths are absolute from the scene root, so the text works only under a node named Level. The
    // item starts hidden, which lets the tests tell a started building from a waiting one.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "ConstructionManager", "_type": ")" +
           type + R"(", "_items": ["/Level/)" + name + R"(/Item"], "_rootNodes": ["/Level/)" +
           name + R"(/Item"]},
        {"type": "ConstructionSaver", "_saverNode": "/Level/)" +
           name + R"(/Item"}],
      "children": [{"name": "Item", "active": false, "components": [
        {"type": "ConstructItem", "_totalPartsCount": 2},
        {"type": "ConstructNode", "_requiredItems": ["/Level/)" +
           name + R"(/Item"]}]}]})";
}

// The pool holds 2 planks, as many as one item needs, so a building can be filled without waiting
// for parts to return. Level is inactive so that nothing in it starts on loading.
const std::string kScene = R"({"name": "t", "nodes": [
    {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 2, "template": "prefabs/parts/plank.prefab.json"}]}]},
    {"name": "Level", "active": false, "components": [{"type": "ConstructionSaverManager",
        "_saversList": ["/Level/A", "/Level/B"], "levelEnum": "LevelPool"}],
     "children": [)" + Building("A", "House") +
                           "," + Building("B", "Garage") + "]}]}";

class SaverTest : public ::testing::Test {
protected:
    // Saved state first, then the level appears and starts, as the loader shows it.
    void Start(const std::vector<int>& built, const engine::IntMap& garage = {}) {
        world.LoadText(kScene);
        engine::Storage::Saves().Save("BUILT_ITEMSLevelPool", built);
        // The key ends in building B's _type, Garage, not in its node name; the list above is
        // keyed by the level's levelEnum in the same way.
        engine::Storage::Saves().Save("CONSTRUCTION_Garage", garage);
        // Both saves must be written by now, as showing the level is what starts its managers.
        world.Scene().Find("Level")->SetActive(true);
        world.AdvanceGame(0.3);
    }
    game::ConstructItem& Item(const char* building) {
        return *world.Scene()
                    .Find(std::string("Level/") + building + "/Item")
                    ->GetComponent<game::ConstructItem>();
    }
    bool Shown(const char* building) {
        return world.Scene().Find(std::string("Level/") + building + "/Item")->ActiveSelf();
    }
    std::vector<int> Built() {
        return engine::Storage::Saves().Load("BUILT_ITEMSLevelPool", std::vector<int>{});
    }
    testing_support::TestWorld world;
};

TEST_F(SaverTest, WithNothingSavedTheFirstBuildingStarts) {
    Start({});
    EXPECT_TRUE(Shown("A"));
    EXPECT_FALSE(Shown("B"));
}

TEST_F(SaverTest, FinishedBuildingsAppearBuiltAndTheNextStartsWithItsProgress) {
    // Index 0 marks A as finished, and the garage map gives B's single item one of its two parts.
    Start({0}, engine::IntMap{{0, 1}});
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Item("A").IsFull()) << "shown built, without replaying its parts";
    EXPECT_TRUE(Shown("B"));
    EXPECT_EQ(Item("B").PartsCount(), 1);
}

TEST_F(SaverTest, WithEveryBuildingFinishedNoneStarts) {
    // The indices are stored in the order of completion, here B before A, and that order must not
    // matter when they are restored.
    Start({1, 0});
    EXPECT_TRUE(Item("A").IsFull());
    EXPECT_TRUE(Item("B").IsFull());
}

TEST_F(SaverTest, FinishingABuildingAppendsItOnceAndSavesAtOnce) {
    Start({});
    auto& manager = *world.Scene().Find("Level")->GetComponent<game::ConstructionSaverManager>();
    // Ends because a part counts as soon as it is added: no time is advanced in the loop, yet
    // IsFull turns true after two parts.
    auto feed = [&](const char* building) {
        game::ConstructItem& item = Item(building);
        while (!item.IsFull()) {
            game::Part* part = game::PartsPoolController::Instance()->GetPoolObject(item.Type());
            ASSERT_NE(part, nullptr);
            part->GetNode().SetActive(true);
            item.AddPart(*part);
        }
    };
    feed("A");
    // Read without a further step, so the list must have been stored during the completing
    // delivery itself.
    EXPECT_EQ(Built(), std::vector<int>{0});
    EXPECT_EQ(manager.SavedIndices(), std::vector<int>{0});
    // The index is already on the list, so reporting the same saver again must leave {0} and not
    // make it {0, 0}.
    manager.OnSaverReady(manager.SaversList()[0]);  // a replayed completion
    EXPECT_EQ(Built(), std::vector<int>{0});
}

}  // namespace

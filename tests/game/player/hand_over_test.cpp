/*
 * Puts a player with carried parts inside the trigger of a construct item and checks how many
 * parts go over, at what pace and what ends it. Make has to come first, since it creates the scene
 * and the listener that the other helpers and checks use. A test then collects parts, enters, lets
 * game time pass and compares the item's count with what the carrier has left. Entering and
 * leaving go through the physics trigger, except where a test starts the hand-over directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/construction/construct_item.h"
#include "game/core/messages_keys.h"
#include "tests/game/player/player_scene.h"

namespace {

using game::MessagesKeys;
using game::PartType;

// A construct item at x = 10 with a 2 × 2 × 2 trigger around it.
std::string ItemNode(const std::string& type, int total) {
    // Begins with a comma because the text is appended to a list of nodes. The type goes in as a
    // quoted string and the total as a bare number.
    return R"(, {"name": "Item", "position": [10, 1, 0], "components": [
        {"type": "MeshRenderer"},
        {"type": "ConstructItem", "_type": ")" +
           type + R"(", "_totalPartsCount": )" + std::to_string(total) + R"(},
        {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}]})";
}

class HandOver : public ::testing::Test {
protected:
    void Make(const std::string& type, int total) {
        scene = std::make_unique<player_test::PlayerScene>(world, ItemNode(type, total));
        offloaded = std::make_unique<player_test::KindEvents>(MessagesKeys::ON_PART_OFFLOADED);
    }
    game::ConstructItem& Item() {
        return *world.Scene().Find("Item")->GetComponent<game::ConstructItem>();
    }
    void Enter() {
        scene->Node().SetPosition({10, 0, 0});
        world.Step(2);  // the next physics step sees the player inside
    }
    void Leave() {
        scene->Node().SetPosition({0, 0, 0});
        world.Step(2);
    }
    // Declared first so that it is destroyed last, after the listener and the scene that was built
    // in it.
    testing_support::TestWorld world;
    std::unique_ptr<player_test::PlayerScene> scene;
    std::unique_ptr<player_test::KindEvents> offloaded;
};

TEST_F(HandOver, OnePartOfTheItemsKindEveryAddPartDurationUntilTheItemIsFull) {
    // Four planks are carried and the item takes three, so one plank is left over: the hand-over
    // ends because the item is full, not because the parts ran out.
    Make("Plank", 3);
    scene->Collect(
        {PartType::Plank, PartType::Brick, PartType::Plank, PartType::Plank, PartType::Plank});
    Enter();
    EXPECT_EQ(Item().PartsCount(), 1) << "the first part goes at once";
    world.AdvanceGame(0.21);
    EXPECT_EQ(Item().PartsCount(), 2);
    world.AdvanceGame(1.0);
    EXPECT_EQ(Item().PartsCount(), 3);
    EXPECT_TRUE(Item().IsFull());
    EXPECT_EQ(scene->Carrier().Parts(PartType::Plank).size(), 1u);
    EXPECT_EQ(scene->Carrier().Parts(PartType::Brick).size(), 1u) << "other kinds stay";
    EXPECT_EQ(offloaded->seen, (std::vector<PartType>(3, PartType::Plank)))
        << "one report per part, not two";
    EXPECT_FALSE(scene->Carrier().IsHandingOver(Item())) << "the routine ended";
}

TEST_F(HandOver, LeavingStopsAfterThePartInFlight) {
    // Room for ten and four planks to give: neither a full item nor an empty stack can end the
    // routine, only leaving.
    Make("Plank", 10);
    scene->Collect({PartType::Plank, PartType::Plank, PartType::Plank, PartType::Plank});
    Enter();
    world.AdvanceGame(0.25);
    const int given = Item().PartsCount();
    EXPECT_EQ(given, 2);
    Leave();
    world.AdvanceGame(1.0);
    EXPECT_EQ(Item().PartsCount(), given);
    EXPECT_EQ(scene->Carrier().AllParts().size(), 2u);
}

TEST_F(HandOver, AStartForAnItemAlreadyBeingFedReplacesItsRoutine) {
    Make("Plank", 10);
    scene->Collect({PartType::Plank, PartType::Plank, PartType::Plank, PartType::Plank,
                    PartType::Plank, PartType::Plank});
    Enter();
    // Entering gave one part and this start gives another at once, hence 2. After 0.21 s one
    // routine brings the count to 3, where two side by side would make it 4. Three planks are
    // still carried then, so a routine left behind would have something to give.
    scene->Carrier().StartHandOver(Item());  // as if the item were entered again
    EXPECT_EQ(Item().PartsCount(), 2);
    world.AdvanceGame(0.21);
    EXPECT_EQ(Item().PartsCount(), 3) << "one routine: one part per AddPartDuration";
    Leave();
    world.AdvanceGame(1.0);
    EXPECT_EQ(Item().PartsCount(), 3) << "no routine left behind keeps feeding it";
}

TEST_F(HandOver, NothingHappensWhenTheKindIsNotCarried) {
    // The player stands inside the whole time with a part the item does not want, so no routine
    // may stay on waiting for a brick.
    Make("Brick", 2);
    scene->Collect({PartType::Plank});
    Enter();
    world.AdvanceGame(0.5);
    EXPECT_EQ(Item().PartsCount(), 0);
    EXPECT_EQ(scene->Carrier().AllParts().size(), 1u);
    EXPECT_FALSE(scene->Carrier().IsHandingOver(Item()));
    EXPECT_TRUE(offloaded->seen.empty());
}

}  // namespace

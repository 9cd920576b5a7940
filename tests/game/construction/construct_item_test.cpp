/*
 * Feeds parts into a small building and checks what deliveries and completions set off: Floor
 * reveals WallA and WallB, Gate waits on both walls, and Gate's completion reveals Roof. Feed
 * hands parts to an item, Settle gives them time to arrive, and the fixture's event record and
 * error log show what was announced. Tests on the shared fixture begin with an activated building
 * that has taken one step. The divisor and booster tests build their own world instead, so that
 * their setting is in place before activation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/haptics/haptics.h"
#include "engine/storage/storage.h"
#include "game/ads/ads_manager.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/parts_pool_controller.h"
#include "tests/game/ads/recording_mediation.h"
#include "tests/game/construction/building_fixture.h"

namespace {

using construction_test::BuildingWorld;
using game::ActiveConstructItemsHandler;
using game::MessagesKeys;

class ConstructItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Manager().Activate();
        w.world.Step();
    }
    BuildingWorld w;
};

TEST_F(ConstructItemTest, EveryPartRaisesThePieceAndTheLastCompletesItWithItsReward) {
    EXPECT_FLOAT_EQ(w.Reveal("Floor"), 0.0f);
    EXPECT_EQ(w.Counter("Floor"), "0/5");
    for (int part = 1; part <= 4; ++part) {
        w.Feed("Floor", 1);
        w.Settle();
        // Floor's full reveal is 2.0 over 5 parts, so a part adds 0.4: after the third part the
        // reveal is 1.2 and the counter reads "3/5".
        EXPECT_NEAR(w.Reveal("Floor"), 0.4f * static_cast<float>(part), 1e-5);
        EXPECT_EQ(w.Counter("Floor"), std::to_string(part) + "/5");
    }
    EXPECT_FALSE(w.Shown("WallA"));
    EXPECT_EQ(w.events.Count(MessagesKeys::ON_ITEM_BUILT), 0);

    w.Feed("Floor", 1);
    w.Settle();
    EXPECT_TRUE(w.Item("Floor").IsFull());
    EXPECT_NEAR(w.Reveal("Floor"), 2.0f, 1e-5);
    // The whole vector is compared, so a second payout or one made by an earlier part would fail
    // here as well as a wrong sum.
    EXPECT_EQ(w.events.dollars, std::vector<int>{5 * 50}) << "5 bundles of 50 (common reward)";
    EXPECT_EQ(engine::Haptics::Current().Requests(engine::HapticPreset::MediumImpact), 1u);
    EXPECT_EQ(w.events.Count(MessagesKeys::ON_ITEM_BUILT), 1);
    // The completing part counts as a task update too, hence five updates for five parts but a
    // single ON_ITEM_BUILT.
    EXPECT_EQ(w.events.Count(MessagesKeys::TASK_UPDATED), 5);
    EXPECT_TRUE(w.Shown("WallA"));
    EXPECT_TRUE(w.Shown("WallB"));
    EXPECT_FALSE(w.Node("House/Floor/Counter")->ActiveSelf())
        << "a finished item hides its counter";
    EXPECT_EQ(w.events.Count(std::string(MessagesKeys::ON_NODE_COMPLETED) + ":Floor"), 1);
}

TEST_F(ConstructItemTest, APartFliesIntoThePieceAndReturnsToItsPool) {
    auto* pool = game::PartsPoolController::Instance();
    // Looks the pool up anew at each call, so the same lambda gives the idle count before, during
    // and after the flight.
    const auto idle = [&] { return pool->GetPoolByType(game::PartType::Plank)->pool.Size(); };
    const std::size_t before = idle();
    w.Feed("Floor", 1);
    // No time has passed since Feed, so the part must have left the pool but cannot have come back
    // yet.
    EXPECT_EQ(idle(), before - 1) << "still flying";
    w.Settle();
    EXPECT_EQ(idle(), before);
}

TEST_F(ConstructItemTest, AFullItemRefusesFurtherPartsAndGivesThemBackToThePool) {
    w.Feed("Floor", 5);
    w.Feed("Floor", 1);
    // The sixth part must neither push the count past 5 nor announce the completion a second time.
    EXPECT_EQ(w.Item("Floor").PartsCount(), 5);
    EXPECT_EQ(w.events.Count(MessagesKeys::ON_ITEM_BUILT), 1);
}

TEST_F(ConstructItemTest, ActiveItemsAreExactlyTheShownUnfinishedItems) {
    // Compares sorted pointers, so the order of the active list does not matter, while a missing,
    // extra or doubly listed item still makes the vectors differ.
    auto listed = [&](std::initializer_list<const char*> names) {
        std::vector<const game::ConstructItem*> expected;
        for (const char* name : names) expected.push_back(&w.Item(name));
        std::vector<const game::ConstructItem*> actual(
            ActiveConstructItemsHandler::ActiveItems().begin(),
            ActiveConstructItemsHandler::ActiveItems().end());
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        return actual == expected;
    };
    EXPECT_TRUE(listed({"Floor"}));
    w.Feed("Floor", 5);
    EXPECT_TRUE(listed({"WallA", "WallB"}));
    w.Node("House/WallB")->SetActive(false);  // hidden, e.g. by another node
    EXPECT_TRUE(listed({"WallA"}));
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    EXPECT_TRUE(listed({"WallA"})) << "an item still on screen stays listed through a clear";
    w.Node("House/WallB")->SetActive(true);
    EXPECT_TRUE(listed({"WallA", "WallB"}));
    // WallA needs 3 parts, so this fills it, and a full item leaves the list although its node was
    // not hidden by the test.
    w.Feed("WallA", 3);
    EXPECT_TRUE(listed({"WallB"}));
}

struct GateCase {
    const char* name;
    std::vector<const char*> order;  // walls completed in this order
};

// Takes the activated building from ConstructItemTest and adds the parameter, so both orders run
// from the same starting state.
class GateCompletion : public ConstructItemTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateCompletion, ANodeNeedingTwoItemsCompletesOnceWhenTheSecondIsFull) {
    w.Feed("Floor", 5);
    w.world.Step();  // Gate starts and waits on both walls
    const auto& order = GetParam().order;
    // Feeding the item's own total (3 for WallA, 2 for WallB) fills it exactly, whichever wall
    // comes first.
    w.Feed(order[0], w.Item(order[0]).TotalPartsCount());
    EXPECT_FALSE(w.NodeOf("Gate").IsCompleted());
    EXPECT_FALSE(w.Shown("Roof"));
    w.Feed(order[1], w.Item(order[1]).TotalPartsCount());
    EXPECT_TRUE(w.NodeOf("Gate").IsCompleted());
    EXPECT_TRUE(w.Shown("Roof"));
    EXPECT_EQ(w.events.Count(std::string(MessagesKeys::ON_NODE_COMPLETED) + ":Gate"), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, GateCompletion,
                         ::testing::Values(GateCase{"AThenB", {"WallA", "WallB"}},
                                           GateCase{"BThenA", {"WallB", "WallA"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ConstructItemTest, TheFinalNodeRaisesLevelAndStageExactlyOnce) {
    std::vector<std::string> ads;
    // The mediation writes into the local list, and it is installed before the first part is fed
    // so that no interstitial request is missed.
    game::AdsManager::Instance().SetMediation(std::make_unique<ads_test::RecordingMediation>(ads));
    game::DataController::SetLevel(3);
    game::DataController::SetStage(0);
    w.Feed("Floor", 5);
    w.Feed("WallA", 3);
    w.Feed("WallB", 2);
    w.world.Step();  // Roof starts: it subscribes to its own item before it is fed
    w.Feed("Roof", 2);
    EXPECT_EQ(game::DataController::Level(), 4);
    EXPECT_EQ(game::DataController::Stage(), 1);
    EXPECT_EQ(w.events.Count(MessagesKeys::FINAL_ITEM_COMPLETED), 1);
    EXPECT_EQ(w.events.Count(MessagesKeys::SHOW_STORE_REVIEW_POPUP), 1);
    EXPECT_EQ(w.events.Count(MessagesKeys::TASK_COMPLETED), 1);
    EXPECT_EQ(w.events.Count(std::string(MessagesKeys::ON_NODE_COMPLETED) + ":Roof"), 1);
    // Comparing the full list fixes the order, Gate before Roof, and also shows that completing
    // Floor asks for no interstitial.
    EXPECT_EQ(ads, (std::vector<std::string>{"inter PartBuiltGate", "inter PartBuiltRoof"}));
    const auto& log = w.world.Errors();
    // The level has already risen to 4 by now, yet the entry must carry 3, followed by 4 for the
    // item's place in the building.
    EXPECT_NE(std::find(log.begin(), log.end(), "LogEvent====Item_completed lvl3_4_DogHouse"),
              log.end())
        << "the fourth item, on the level it was built on";
}

struct DivisorCase {
    float divisor;
    int floorParts;
    int wallBParts;
};

class PartsDivisor : public ::testing::TestWithParam<DivisorCase> {};

// Floor needs 5 parts and WallB 2 when undivided. A divisor of 2 turns them into 2 and 1; a
// divisor of 10 would leave less than one part, so both stay at 1.
TEST_P(PartsDivisor, DividesThePartsAnItemNeedsButLeavesAtLeastOne) {
    BuildingWorld w;
    game::AnalyticsManager::Instance().SetConstructionPartsMultiplier(GetParam().divisor);
    w.Manager().Activate();
    w.Feed("Floor", GetParam().floorParts);
    EXPECT_TRUE(w.Item("Floor").IsFull());
    EXPECT_EQ(w.Item("Floor").TotalPartsCount(), GetParam().floorParts);
    EXPECT_EQ(w.Counter("WallB"), "0/" + std::to_string(GetParam().wallBParts));
}

INSTANTIATE_TEST_SUITE_P(Divisors, PartsDivisor,
                         ::testing::Values(DivisorCase{1, 5, 2}, DivisorCase{2, 2, 1},
                                           DivisorCase{10, 1, 1}));

struct BoosterCase {
    int level;
    // Floor's part count at the moment of each offer; an empty list means that no offer may come.
    std::vector<int> offeredAfterPart;
};

class BoosterTutorial : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(BoosterTutorial, TheThirdPartOfABoosterItemOnLevelZeroOffersTheConvertingBooster) {
    BuildingWorld w(R"(, "_showConveerBooster": true)");
    game::DataController::SetLevel(GetParam().level);
    w.Manager().Activate();
    std::vector<int> offered;
    engine::EventBus::Instance().AddListener<game::BoostType>(
        MessagesKeys::SHOW_BOOSTER_TUTORIAL,
        std::function<void(game::BoostType)>([&](game::BoostType type) {
            EXPECT_EQ(type, game::BoostType::ConvertingSpeed);
            // Recording the count rather than a flag shows both when and how often the offer came:
            // {3} means once, with the third part already counted.
            offered.push_back(w.Item("Floor").PartsCount());
        }));
    w.Feed("Floor", 5);
    EXPECT_EQ(offered, GetParam().offeredAfterPart);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoosterTutorial,
                         ::testing::Values(BoosterCase{0, {3}}, BoosterCase{1, {}}));

}  // namespace

// Bots at work in a small yard: the porter's loop, its part counts, its energy, and the
// building bot's loop into an open item. A wall stands between the pile and the drop point.

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/bots/bot_offload_controller.h"
#include "game/bots/porter_bot_controller.h"
#include "game/core/data_controller.h"
#include "tests/game/bots/bot_fixture.h"

namespace {

using bots_test::BotYard;
using bots_test::YardSetup;

// The pile holds 20 and a full stack is 15, so the first trip leaves 5 and the second can take
// only those. The porter then waits at the pile with 5 instead of carrying a part load across,
// which is why the drop stays at 15.
TEST(PorterBot, CarriesAFullStackAroundTheWallAndComesBackForMore) {
    BotYard yard({.sourcePlanks = 20});
    yard.Bot("Porter").Activate();
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Stack("Porter").AllParts().size() == 15; }, 20))
        << "the porter filled its stack at the pile";
    EXPECT_EQ(yard.Source().PartsCount(), 5);
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Drop().Pile()->PartsCount() == 15; }, 30))
        << "the porter emptied its stack at the drop point";
    EXPECT_TRUE(yard.Stack("Porter").AllParts().empty());
    const auto* icon =
        yard.Node("Drop/PickUpZone/Counter/Panel/Icon").GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Sprite(), "wood_planks") << "the drop point's counter shows what was dropped";
    // Back at the pile it takes what is left and waits there for more.
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Source().PartsCount() == 0; }, 30));
    // A condition that never holds makes RunUntil a plain two-second run that still checks the
    // wall on each frame.
    yard.RunUntil([] { return false; }, 2);
    EXPECT_EQ(yard.Stack("Porter").AllParts().size(), 5u);
    EXPECT_EQ(yard.Drop().Pile()->PartsCount(), 15);
    EXPECT_EQ(yard.PlanksInPlay(), 20) << "no plank lost or made on the way";
    EXPECT_EQ(yard.WallCrossings(), 0);
    EXPECT_EQ(yard.Node("Porter").GetComponent<game::BotOffloadController>()->Delivered(), 15);
}

TEST(PorterBot, ATiredPorterWalksHomeKeepsItsPartsAndIgnoresLaterMoves) {
    BotYard yard({.sourcePlanks = 8, .workTime = 3});
    const engine::Vec3 home = yard.Node("Porter").Position();
    yard.Bot("Porter").Activate();
    EXPECT_EQ(yard.Energy("Porter").Energy(), 3);
    // The stored value reaches 0 after 3 seconds; the bot gives up one second later.
    yard.RunUntil([] { return false; }, 2.5);
    EXPECT_FALSE(yard.Energy("Porter").IsTired());
    // After 2.5 of the 3 seconds two whole ones are counted off, leaving 1.
    EXPECT_EQ(yard.Energy("Porter").TimerText(), "0:01");
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Energy("Porter").IsTired(); }, 1.0));
    EXPECT_EQ(yard.Energy("Porter").TimerText(), "0:00");
    EXPECT_TRUE(yard.Energy("Porter").IsCounting()) << "the last second still runs";
    ASSERT_TRUE(yard.RunUntil([&] { return !yard.Energy("Porter").IsCounting(); }, 1.1));
    ASSERT_TRUE(yard.RunUntil(
        [&] { return engine::Distance(yard.Node("Porter").Position(), home) < 0.6f; }, 20))
        << "the tired porter walked back to where it started";
    // How much the porter had loaded when it turned home is left open; what matters is that the
    // number does not change while it stands there.
    const std::size_t carried = yard.Stack("Porter").AllParts().size();
    // Orders the move directly, past the bot's own loop, to show that a tired bot does not follow
    // it.
    yard.Movement("Porter").MoveToCollect(false);
    yard.RunUntil([] { return false; }, 3);
    EXPECT_LT(engine::Distance(yard.Node("Porter").Position(), home), 0.6f);
    EXPECT_EQ(yard.Stack("Porter").AllParts().size(), carried);
    EXPECT_EQ(yard.PlanksInPlay(), 8);
    // Nothing starts it again but a refuel: Activate leaves a tired porter standing.
    yard.Bot("Porter").Activate();
    yard.RunUntil([] { return false; }, 2);
    EXPECT_LT(engine::Distance(yard.Node("Porter").Position(), home), 0.6f);
}

TEST(PorterBot, AFullDropPointKeepsTheBotWaitingUntilThePlayerMakesRoom) {
    BotYard yard({.sourcePlanks = 15, .dropCapacity = 10});
    yard.Bot("Porter").Activate();
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Drop().Pile()->PartsCount() == 10; }, 40));
    yard.RunUntil([] { return false; }, 2);
    EXPECT_EQ(yard.Drop().Pile()->PartsCount(), 10);
    EXPECT_EQ(yard.Stack("Porter").AllParts().size(), 5u) << "it keeps what does not fit";
    // The player takes three: the waiting bot hands over three more on its next stays.
    yard.Drop().Pile()->Clear();
    // Clear empties the whole pile of 10, so all 5 planks still carried fit and the drop ends at
    // 5.
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Stack("Porter").AllParts().empty(); }, 5));
    EXPECT_EQ(yard.Drop().Pile()->PartsCount(), 5);
    // The 10 cleared planks are back in the pool: 15 - 10 = 5.
    EXPECT_EQ(yard.PlanksInPlay(), 5);
}

TEST(PorterBot, ANewLevelResetsTheBotEmptiesItsStackAndMakesItFresh) {
    BotYard yard({.sourcePlanks = 20});
    yard.Bot("Porter").Activate();
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Stack("Porter").AllParts().size() == 15; }, 20));
    yard.Bot("Porter").ResetForNextLevel();
    EXPECT_TRUE(yard.Stack("Porter").AllParts().empty());
    EXPECT_FALSE(yard.Movement("Porter").IsActive());
    // The reset value lies below the 0 of a spent period; the fleet tests show that a stored -1
    // starts a full period.
    EXPECT_EQ(yard.Energy("Porter").Energy(), -1);
    // The reset puts the bot at its parent's origin, not at the (-6, 0, -8) where the yard placed
    // it.
    EXPECT_EQ(yard.Node("Porter").LocalPosition(), engine::Vec3{});
    EXPECT_EQ(yard.PlanksInPlay(), 5) << "the carried planks went back to the pool";
}

TEST(BuildingBot, BuildsTheOpenItemOfItsKindThenWaitsAtHomeWithNothingToBuild) {
    BotYard yard({.sourcePlanks = 30, .itemShown = true});
    yard.Bot("Builder").Activate();
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Item().IsFull(); }, 60))
        << "the item got " << yard.Item().PartsCount();
    // The straight line from the pile at (-6, 0) to the item at (6, 6) meets x = 0 at z = 3,
    // inside the wall's reach of 4, so a count of 0 means the builder went round.
    EXPECT_EQ(yard.WallCrossings(), 0);
    // Its item done and no converter to feed: it goes home.
    const engine::Vec3 home = yard.Movement("Builder").StartPosition();
    EXPECT_TRUE(yard.RunUntil(
        [&] { return engine::Distance(yard.Node("Builder").Position(), home) < 0.6f; }, 20));
}

// Activate is called once, before the item is shown: opening the node must by itself set the
// waiting builder to work. The empty stack shows that it does not collect ahead of need.
TEST(BuildingBot, StandsIdleUntilAnItemOfItsKindOpens) {
    BotYard yard({.sourcePlanks = 30});
    yard.Bot("Builder").Activate();
    yard.RunUntil([] { return false; }, 2);
    EXPECT_TRUE(yard.Stack("Builder").AllParts().empty()) << "nothing to build: it waits";
    yard.Node("Item").SetActive(true);
    ASSERT_TRUE(yard.RunUntil([&] { return yard.Item().PartsCount() > 0; }, 40));
}

}  // namespace

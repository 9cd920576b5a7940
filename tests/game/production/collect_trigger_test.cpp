#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/runtime/time.h"
#include "game/core/data_controller.h"
#include "tests/game/production/production_fixture.h"

namespace {

using production_test::ProductionWorld;
using production_test::SpawnerSetup;
using production_test::TestCarrier;

// A full pile of ten planks and a spawner kept from adding more (a fire), so that every part
// a carrier gets is one of those ten.
class CollectTriggerTest : public ::testing::Test {
protected:
    explicit CollectTriggerTest(bool onlyForPlayer = false)
        : w(SpawnerSetup{.maxCount = 10, .onlyForPlayer = onlyForPlayer}) {
        game::DataController::SaveSpawnParts(0, 10);
        w.world.Step();
        w.Spawner().StartFireMechanic();
        w.world.AdvanceGame(1.0);  // the part spawned at load lands too
    }
    ~CollectTriggerTest() override { engine::Time::SetTimeScale(1); }

    // Real seconds with the carriers inside, told every frame as the physics step tells them.
    void Inside(std::initializer_list<TestCarrier*> carriers, double seconds) {
        const double end = engine::Time::RealTime() + seconds - 1e-6;
        while (engine::Time::RealTime() < end) {
            w.world.Step();
            for (TestCarrier* c : carriers) w.Pile().CarrierStays(*c);
        }
    }
    ProductionWorld w;
};

class PlayerOnlyTrigger : public CollectTriggerTest {
protected:
    PlayerOnlyTrigger() : CollectTriggerTest(true) {}
};

TEST_F(CollectTriggerTest, GivesOnePartPerCollectingIntervalOfRealTime) {
    const int onPile = w.Pile().PartsCount();
    ASSERT_GE(onPile, 10);
    engine::Time::SetTimeScale(0.25f);  // game time crawls; the interval does not
    auto& bot = w.Carrier("Bot");
    w.Pile().CarrierEntered(bot);
    Inside({&bot}, 0.55);
    EXPECT_EQ(bot.Count(), 5);
    EXPECT_EQ(w.Pile().PartsCount(), onPile - 5);
    EXPECT_TRUE(w.Pile().IsCarrierInside());
    w.Pile().CarrierLeft(bot);
    EXPECT_FALSE(w.Pile().IsCarrierInside());
    Inside({}, 0.5);
    EXPECT_EQ(bot.Count(), 5) << "nothing after leaving";
}

TEST_F(CollectTriggerTest, AFullCarrierWaitsAndLosesNothing) {
    const int onPile = w.Pile().PartsCount();
    auto& player = w.Carrier("Player");  // capacity 5
    w.Pile().CarrierEntered(player);
    Inside({&player}, 1.5);
    EXPECT_EQ(player.Count(), 5);
    EXPECT_EQ(w.Pile().PartsCount(), onPile - 5) << "the pile keeps what the carrier refused";
}

TEST_F(CollectTriggerTest, TwoCarriersNeverGetTheSamePart) {
    const int onPile = w.Pile().PartsCount();
    auto& player = w.Carrier("Player");
    auto& bot = w.Carrier("Bot");
    w.Pile().CarrierEntered(player);
    w.Pile().CarrierEntered(bot);
    Inside({&player, &bot}, 2.0);
    std::set<const game::Part*> seen(player.AllParts().begin(), player.AllParts().end());
    seen.insert(bot.AllParts().begin(), bot.AllParts().end());
    EXPECT_EQ(player.Count() + bot.Count(), onPile);
    EXPECT_EQ(static_cast<int>(seen.size()), onPile);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
}

TEST_F(CollectTriggerTest, EnteringAgainReplacesTheRoutineInsteadOfAddingOne) {
    auto& bot = w.Carrier("Bot");
    w.Pile().CarrierEntered(bot);
    w.Pile().CarrierEntered(bot);  // a second collider of the same carrier, or a re-entry
    Inside({&bot}, 0.55);
    EXPECT_EQ(bot.Count(), 5) << "one part per interval, not two";
    w.Pile().CarrierLeft(bot);
    Inside({}, 0.5);
    EXPECT_EQ(bot.Count(), 5) << "no routine left behind feeds the carrier after it left";
}

TEST_F(CollectTriggerTest, ACarrierOfOneOtherKindTakesNothing) {
    auto& brickBot = w.Carrier("BrickBot");
    w.Pile().CarrierEntered(brickBot);
    Inside({&brickBot}, 0.5);
    EXPECT_EQ(brickBot.Count(), 0);
}

TEST_F(PlayerOnlyTrigger, BotsTakeNothingFromAPlayersPile) {
    auto& bot = w.Carrier("Bot");
    auto& player = w.Carrier("Player");
    w.Pile().CarrierEntered(bot);
    Inside({&bot}, 0.5);
    EXPECT_EQ(bot.Count(), 0);
    EXPECT_FALSE(w.Pile().IsCarrierInside());
    w.Pile().CarrierEntered(player);
    Inside({&player, &bot}, 0.25);
    EXPECT_EQ(player.Count(), 2);
}

TEST(CollectTrigger, ACarrierAlreadyInsideStartsTakingWhenTheFirstPartLands) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 5, .movingTime = 1});
    auto& bot = w.Carrier("Bot");
    w.Pile().CarrierEntered(bot);
    for (int frame = 0; frame < 50; ++frame) {  // 0.83 s: the first part is still on the belt
        w.world.Step();
        w.Pile().CarrierStays(bot);
    }
    EXPECT_EQ(bot.Count(), 0);
    for (int frame = 0; frame < 20; ++frame) {
        w.world.Step();
        w.Pile().CarrierStays(bot);
    }
    EXPECT_EQ(bot.Count(), 1);
    EXPECT_EQ(w.Spawner().PartsOnPile(), 0);
}

}  // namespace

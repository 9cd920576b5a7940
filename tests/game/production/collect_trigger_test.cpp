#include <gtest/gtest.h>

#include <set>

#include "engine/runtime/time.h"
#include "game/core/data_controller.h"
#include "tests/game/production/production_fixture.h"

namespace {

using production_test::ProductionWorld;
using production_test::SpawnerSetup;

// A full pile of planks and a spawner kept from adding more (a fire), so that every part a
// carrier gets is one of those. Carriers walk in and out through the physics step.
class CollectTriggerTest : public ::testing::Test {
protected:
    explicit CollectTriggerTest(bool onlyForPlayer = false)
        : w(SpawnerSetup{.maxCount = 10, .onlyForPlayer = onlyForPlayer}) {
        game::DataController::SaveSpawnParts(0, 10);
        w.world.Step();
        w.Spawner().StartFireMechanic();
        w.world.AdvanceGame(1.2);  // the part spawned at load lands too
        onPile = w.Pile().PartsCount();
    }
    ~CollectTriggerTest() override { engine::Time::SetTimeScale(1); }

    void Wait(double realSeconds) { w.world.AdvanceReal(realSeconds); }
    int Carried(const std::string& carrier) { return w.Carrier(carrier).Count(); }

    ProductionWorld w;
    int onPile = 0;
};

class PlayerOnlyTrigger : public CollectTriggerTest {
protected:
    PlayerOnlyTrigger() : CollectTriggerTest(true) {}
};

TEST_F(CollectTriggerTest, GivesOnePartPerCollectingIntervalOfRealTime) {
    ASSERT_GE(onPile, 10);
    engine::Time::SetTimeScale(0.25f);  // game time crawls; the interval does not
    w.Enter("Bot");
    Wait(0.55);
    EXPECT_EQ(Carried("Bot"), 5);
    EXPECT_EQ(w.Pile().PartsCount(), onPile - 5);
    EXPECT_TRUE(w.Pile().IsCarrierInside());
    w.Leave("Bot");
    Wait(0.5);
    EXPECT_FALSE(w.Pile().IsCarrierInside());
    EXPECT_EQ(Carried("Bot"), 5) << "nothing after leaving";
}

TEST_F(CollectTriggerTest, AFullCarrierWaitsAndLosesNothing) {
    w.Enter("Player");  // capacity 5
    Wait(1.5);
    EXPECT_EQ(Carried("Player"), 5);
    EXPECT_EQ(w.Pile().PartsCount(), onPile - 5) << "the pile keeps what the carrier refused";
}

TEST_F(CollectTriggerTest, TwoCarriersNeverGetTheSamePart) {
    w.Enter("Player");
    w.Enter("Bot");
    Wait(2.0);
    std::set<const game::Part*> seen(w.Carrier("Player").AllParts().begin(),
                                     w.Carrier("Player").AllParts().end());
    seen.insert(w.Carrier("Bot").AllParts().begin(), w.Carrier("Bot").AllParts().end());
    EXPECT_EQ(Carried("Player") + Carried("Bot"), onPile);
    EXPECT_EQ(static_cast<int>(seen.size()), onPile);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
}

// Each of the bot's two spheres enters on its own: the second entry replaces the routine.
TEST_F(CollectTriggerTest, ACarrierEnteringWithTwoCollidersHasOneRoutineAndNoneAfterLeaving) {
    w.Enter("Bot");
    Wait(0.55);
    EXPECT_EQ(Carried("Bot"), 5) << "one part per interval, not two";
    w.Leave("Bot");
    Wait(0.5);
    EXPECT_EQ(Carried("Bot"), 5) << "no routine left behind feeds the carrier after it left";
}

TEST_F(CollectTriggerTest, ACarrierOfOneOtherKindTakesNothing) {
    w.Enter("BrickBot");
    Wait(0.5);
    EXPECT_EQ(Carried("BrickBot"), 0);
    EXPECT_EQ(w.Pile().PartsCount(), onPile);
}

TEST_F(PlayerOnlyTrigger, BotsTakeNothingFromAPlayersPile) {
    w.Enter("Bot");
    Wait(0.5);
    EXPECT_EQ(Carried("Bot"), 0);
    EXPECT_FALSE(w.Pile().IsCarrierInside());
    w.Enter("Player");
    Wait(0.25);
    EXPECT_EQ(Carried("Player"), 2);
}

TEST(CollectTrigger, ACarrierAlreadyInsideStartsTakingWhenTheFirstPartLands) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 5, .movingTime = 1});
    w.Enter("Bot");
    w.world.AdvanceGame(0.8);  // the first part is still on the belt
    EXPECT_EQ(w.Carrier("Bot").Count(), 0);
    w.world.AdvanceGame(0.35);
    EXPECT_EQ(w.Carrier("Bot").Count(), 1);
    EXPECT_EQ(w.Spawner().PartsOnPile(), 0);
}

}  // namespace

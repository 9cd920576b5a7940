/*
 * Runs the pile's CollectTrigger against carriers and checks how many parts move, to whom and
 * when. The fixture fills the pile and records its size in onPile, and the tests compare carrier
 * and pile counts with that baseline. Most tests send a carrier in with w.Enter and let simulated
 * time pass. The two-collider cases call the trigger's enter, stay and exit handlers directly, so
 * the order of contacts is exact. The last test builds its own world, because there the spawner
 * has to keep working.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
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
    // The saved count is written before the first Step, so it is already there when the scene
    // starts. onPile is read only after the belt has had time to deliver, and it is measured
    // rather than assumed to be 10 because the part spawned at load adds to the saved ones.
    explicit CollectTriggerTest(bool onlyForPlayer = false)
        : w(SpawnerSetup{.maxCount = 10, .onlyForPlayer = onlyForPlayer}) {
        game::DataController::SaveSpawnParts(0, 10);
        w.world.Step();
        w.Spawner().StartFireMechanic();
        w.world.AdvanceGame(1.2);  // the part spawned at load lands too
        onPile = w.Pile().PartsCount();
    }
    // The time scale is global to the process, so a slowed test would slow the ones after it. The
    // destructor runs even when an ASSERT ends the test early.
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
    // Five parts fit one part per 0.1 s, and the spare 0.05 s keeps the check away from the edge
    // of an interval. At scale 0.25 only about 0.14 s of game time passes, so an interval counted
    // in game time would give far fewer.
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
    // This is time enough for far more than five parts, so the capacity and not the clock sets the
    // result.
    Wait(1.5);
    EXPECT_EQ(Carried("Player"), 5);
    EXPECT_EQ(w.Pile().PartsCount(), onPile - 5) << "the pile keeps what the carrier refused";
}

TEST_F(CollectTriggerTest, TwoCarriersNeverGetTheSamePart) {
    w.Enter("Player");
    w.Enter("Bot");
    Wait(2.0);
    // Each pair of iterators comes from separate AllParts calls, which works only while AllParts
    // returns the same container each time.
    std::set<const game::Part*> seen(w.Carrier("Player").AllParts().begin(),
                                     w.Carrier("Player").AllParts().end());
    seen.insert(w.Carrier("Bot").AllParts().begin(), w.Carrier("Bot").AllParts().end());
    EXPECT_EQ(Carried("Player") + Carried("Bot"), onPile);
    // A part handed to both carriers would count twice in the sum above but once in the set, so
    // both have to equal onPile.
    EXPECT_EQ(static_cast<int>(seen.size()), onPile);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
}

// The bot touches the pile with its body and its reach, told to the trigger one at a time.
struct TwoColliderCase {
    const char* what;
    // body+ / reach+: enters; body- / reach-: leaves; body= / reach=: stays;
    // empty: the pile is emptied first; parts: two parts land on it.
    std::vector<std::string> steps;
    bool inside;
    bool giving;
};

// GoogleTest finds this overload by its name and argument type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const TwoColliderCase& c, std::ostream* os) {
    *os << c.what;
}

class TwoColliders : public CollectTriggerTest,
                     public ::testing::WithParamInterface<TwoColliderCase> {
protected:
    engine::Collider& Collider(const std::string& which) {
        return *w.Node(which == "body" ? "Bot" : "Bot/Reach")->GetComponent<engine::Collider>();
    }
    // The last character picks the handler and the rest picks the collider: "body+" becomes
    // Collider("body") and OnTriggerEnter. "empty" and "parts" have no such suffix, so they must
    // be handled before the split.
    void Apply(const std::string& step) {
        game::CollectTrigger& pile = w.Pile();
        if (step == "empty") return pile.Clear();
        if (step == "parts") {
            for (int i = 0; i < 2; ++i)
                pile.AddToStack(
                    *game::PartsPoolController::Instance()->GetPoolObject(game::PartType::Plank),
                    true);
            return;
        }
        engine::Collider& collider = Collider(step.substr(0, step.size() - 1));
        switch (step.back()) {
            case '+':
                pile.OnTriggerEnter(collider);
                break;
            case '-':
                pile.OnTriggerExit(collider);
                break;
            case '=':
                pile.OnTriggerStay(collider);
                break;
        }
    }
};

TEST_P(TwoColliders, TheBotIsInsideWhileEitherTouchesAndTakesOnTheFirstStayAfterParts) {
    const TwoColliderCase& c = GetParam();
    for (const std::string& step : c.steps) Apply(step);
    EXPECT_EQ(w.Pile().IsCarrierInside(), c.inside);
    const game::CollectionController& bot = w.Carrier("Bot");
    // The trigger's own answer is read before time passes, then confirmed by the bot's count. The
    // 0.15 s wait covers one interval, so a giving pile must have handed over a part by then.
    EXPECT_EQ(w.Pile().IsGivingTo(bot), c.giving);
    const int before = Carried("Bot");
    Wait(0.15);
    EXPECT_EQ(Carried("Bot") > before, c.giving);
}

// WaitsAtAnEmptyPile and FirstStayAfterPartsTakes differ only in the final "reach=": landing parts
// alone do not start the giving, the next stay does. StayOfTheColliderLeftInTakes shows that this
// stay may come from whichever collider is still touching.
INSTANTIATE_TEST_SUITE_P(
    CollectTrigger, TwoColliders,
    ::testing::Values(
        TwoColliderCase{"BodyIn", {"body+"}, true, true},
        TwoColliderCase{"BodyOutReachStillIn", {"body+", "reach+", "body-"}, true, true},
        TwoColliderCase{"ReachOutBodyStillIn", {"reach+", "body+", "reach-", "body="}, true, true},
        TwoColliderCase{"BothOut", {"body+", "reach+", "body-", "reach-"}, false, false},
        TwoColliderCase{"BackInAfterLeaving", {"body+", "body-", "reach+"}, true, true},
        TwoColliderCase{"WaitsAtAnEmptyPile", {"empty", "body+", "reach+", "parts"}, true, false},
        TwoColliderCase{"FirstStayAfterPartsTakes",
                        {"empty", "body+", "reach+", "parts", "reach="},
                        true,
                        true},
        TwoColliderCase{"StayOfTheColliderLeftInTakes",
                        {"empty", "body+", "reach+", "body-", "parts", "reach="},
                        true,
                        true}),
    [](const auto& p) { return std::string(p.param.what); });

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
    // A refused bot is not counted as inside either, so it cannot make the pile look occupied.
    EXPECT_FALSE(w.Pile().IsCarrierInside());
    w.Enter("Player");
    Wait(0.25);
    EXPECT_EQ(Carried("Player"), 2);
}

TEST(CollectTrigger, ACarrierAlreadyInsideStartsTakingWhenTheFirstPartLands) {
    // The part lands after 1 s on the belt. At 0.8 s there is nothing to take, and at 1.15 s the
    // bot has had one 0.1 s interval since the landing. The spawning time of 5 s keeps a second
    // part from blurring the counts.
    ProductionWorld w(SpawnerSetup{.spawningTime = 5, .movingTime = 1});
    w.Enter("Bot");
    w.world.AdvanceGame(0.8);  // the first part is still on the belt
    EXPECT_EQ(w.Carrier("Bot").Count(), 0);
    w.world.AdvanceGame(0.35);
    EXPECT_EQ(w.Carrier("Bot").Count(), 1);
    EXPECT_EQ(w.Spawner().PartsOnPile(), 0);
}

}  // namespace

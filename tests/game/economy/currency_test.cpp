/*
 * Follows money from a thrown bundle to the wallet and the counter on screen. A bundle lands about
 * half a second after launch and is collected when the player touches it, when its parent is
 * hidden after landing, or when its second is over. Collecting sends a coin to the counter, and
 * the balance grows when that coin arrives, not before. The tests step time around these moments
 * and check that the full value is paid whatever interrupts the path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tweens.h"
#include "game/core/data_controller.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/game/support/recorders.h"

namespace {

using economy_test::EconomySetup;
using economy_test::EconomyWorld;
using game::MessagesKeys;
using game::Wallet;

TEST(DollarsLaunch, BundlesJumpOutLandOnTheUnitCircleAndCollectThemselves) {
    EconomyWorld w;
    game_tests::EventRecorder events;
    engine::Node* site = w.Node("Site");
    // Three bundles worth 7 each, so 21 in all once the coins have arrived.
    w.Launch(site, {-6, 3, 4}, 3, 7);
    auto bundles = w.Launched();
    ASSERT_EQ(bundles.size(), 3u);
    for (auto* b : bundles) {
        EXPECT_EQ(b->GetNode().Parent(), site) << "hidden together with its parent";
        // The launch point was given at y 3, yet the bundles start at 0.5.
        EXPECT_NEAR(b->GetNode().Position().y, 0.5f, 1e-4f);
        EXPECT_NEAR(b->GetNode().LossyScale().y, 2.0f, 1e-4f);
        EXPECT_FALSE(b->CanBeCollected()) << "not while in the air";
    }
    // Just after landing and well before the second is over, so the bundles can be collected but
    // nobody has done so.
    w.world.AdvanceGame(0.55);
    for (auto* b : bundles) {
        const engine::Vec3 p = b->GetNode().Position();
        EXPECT_TRUE(b->CanBeCollected());
        EXPECT_NEAR(p.y, 0.2f, 1e-3f);
        // Horizontal distance from the launch point (-6, 4); the height is checked separately
        // above.
        EXPECT_NEAR(std::hypot(p.x + 6, p.z - 4), 1.0f, 1e-3f);
    }
    EXPECT_EQ(Wallet::Balance(), 0);
    w.world.AdvanceGame(0.5);  // a second after the launch nobody came: collected
    EXPECT_TRUE(w.Launched().empty());
    EXPECT_EQ(w.Bundles().IdleCount(), 40u);
    w.world.AdvanceGame(1.0);  // the coins have arrived
    EXPECT_EQ(Wallet::Balance(), 21);
    EXPECT_EQ(game::DataController::Currency(), 21);
    EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 3) << "one per coin";
    EXPECT_EQ(w.CounterText(), "21");
}

TEST(DollarsLaunch, ThePlayerPicksUpALandedBundleByWalkingOverIt) {
    EconomyWorld w;
    w.Launch(nullptr, {0, 0, 0}, 1, 20);
    w.world.AdvanceGame(0.55);
    auto bundles = w.Launched();
    ASSERT_EQ(bundles.size(), 1u);
    // Bundles rest at 0.2, so subtracting it puts the player on the ground right at the bundle.
    w.PutPlayer(bundles[0]->GetNode().Position() - engine::Vec3{0, 0.2f, 0});
    w.world.Step(2);
    EXPECT_TRUE(w.Launched().empty()) << "picked up before its second was over";
    w.world.AdvanceGame(1.0);
    EXPECT_EQ(Wallet::Balance(), 20);
}

// Twenty bundles worth 5 must give 100 and 20 change events with no coins, one coin or ten, though
// the pool holds only 4 bundles. A shortage may change what is seen, never what is paid.
TEST(DollarsCredit, EveryCollectedBundleReachesTheBalanceOnceWhateverTheCoinsAvailable) {
    for (int coins : {0, 1, 10}) {
        SCOPED_TRACE(coins);
        // A new world for each run, which starts again from an empty balance.
        EconomyWorld w{EconomySetup{.bundles = 4, .coins = coins}};
        game_tests::EventRecorder events;
        w.Launch(nullptr, {0, 0, 0}, 20, 5);  // more bundles than the pool holds, or coins
        w.world.AdvanceGame(1.05);            // all collected in one frame
        EXPECT_TRUE(w.Launched().empty());
        w.world.AdvanceGame(3.0);
        EXPECT_EQ(Wallet::Balance(), 100);
        EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 20);
        EXPECT_EQ(w.Coins().FlyingCoins(), 0u);
        // The coins are all back in the pool: none lost, none added.
        EXPECT_EQ(w.Coins().IdleCoins(), static_cast<std::size_t>(coins));
    }
}

// The value in flight has to be independent of the bundle it came from. If the coin looked at the
// reused bundle on arrival, it would pay 50 twice and give 100; the right sum is 30 + 50 = 80.
TEST(DollarsCredit, ABundleThrownAgainBeforeItsCoinArrivesLosesNothing) {
    EconomyWorld w{EconomySetup{.bundles = 1, .coins = 1}};
    w.Launch(nullptr, {0, 0, 0}, 1, 30);
    auto first = w.Launched();
    ASSERT_EQ(first.size(), 1u);
    // Just past the second, so the bundle is back in its pool while its coin has not arrived.
    w.world.AdvanceGame(1.02);
    ASSERT_TRUE(w.Launched().empty());
    EXPECT_EQ(w.Coins().FlyingCoins() + static_cast<std::size_t>(w.Coins().WaitingCoins()), 1u);
    EXPECT_EQ(Wallet::Balance(), 0);
    w.Launch(nullptr, {0, 0, 0}, 1, 50);  // the same pooled bundle, its first coin still flying
    ASSERT_EQ(w.Launched().front(), first.front());
    w.world.AdvanceGame(3.0);
    EXPECT_EQ(Wallet::Balance(), 80);
}

TEST(DollarsCredit, CoinsStillFlyingWhenTheCounterGoesAwayArriveAtOnce) {
    EconomyWorld w;
    game_tests::EventRecorder events;
    w.Launch(nullptr, {0, 0, 0}, 4, 10);
    w.world.AdvanceGame(1.1);
    // These two guards make sure some money is really still on its way; otherwise the check after
    // hiding would prove nothing.
    ASSERT_GT(w.Coins().FlyingCoins() + static_cast<std::size_t>(w.Coins().WaitingCoins()), 0u);
    ASSERT_LT(Wallet::Balance(), 40);
    // No step follows, so the outstanding coins must be paid inside this call, still with one
    // event per bundle.
    w.Node("Hud")->SetActive(false);
    EXPECT_EQ(Wallet::Balance(), 40);
    EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 4);
}

TEST(DollarsHidden, ALandedBundleUnderAHiddenParentIsCollectedAtOnce) {
    EconomyWorld w;
    engine::Node* site = w.Node("Site");
    w.Launch(site, {-6, 0, 4}, 2, 10);
    w.world.AdvanceGame(0.6);
    // Collected within the call itself, without waiting for a frame or for the rest of the second.
    site->SetActive(false);
    EXPECT_TRUE(w.Launched().empty()) << "landed: collected on hiding";
    w.world.AdvanceGame(1.5);
    EXPECT_EQ(Wallet::Balance(), 20);
}

// The second is counted from the launch and goes on while the parent is hidden: hidden at 0.2,
// still there at 0.9, collected by 1.1.
TEST(DollarsHidden, OneHiddenInTheAirIsNotCollectedThenButAtItsSecondEvenIfNeverShown) {
    EconomyWorld w;
    engine::Node* site = w.Node("Site");
    w.Launch(site, {-6, 0, 4}, 2, 10);
    w.world.AdvanceGame(0.2);
    site->SetActive(false);
    EXPECT_EQ(w.Launched().size(), 2u) << "in the air: not collected on hiding";
    w.world.AdvanceGame(0.7);
    EXPECT_EQ(w.Launched().size(), 2u);
    w.world.AdvanceGame(0.2);  // its second is over
    EXPECT_TRUE(w.Launched().empty());
    w.world.AdvanceGame(1.5);
    EXPECT_EQ(Wallet::Balance(), 20) << "a reward thrown from a place that went away";
}

// Hidden at 0.2 and shown at 0.5, the bundle counts as landed without finishing its jump. Its
// second is not restarted: it still lies there at 0.95 and is gone at 1.05.
TEST(DollarsHidden, OneHiddenInTheAirAndShownAgainLandsWhereItIs) {
    EconomyWorld w;
    engine::Node* site = w.Node("Site");
    w.Launch(site, {-6, 0, 4}, 1, 10);
    w.world.AdvanceGame(0.2);
    site->SetActive(false);
    w.world.AdvanceGame(0.3);
    site->SetActive(true);
    ASSERT_EQ(w.Launched().size(), 1u);
    EXPECT_TRUE(w.Launched()[0]->CanBeCollected()) << "lands where it is";
    w.world.AdvanceGame(0.45);
    EXPECT_EQ(w.Launched().size(), 1u) << "still lying there before its second is over";
    w.world.AdvanceGame(0.1);
    EXPECT_TRUE(w.Launched().empty());
    w.world.AdvanceGame(1.5);
    EXPECT_EQ(Wallet::Balance(), 10);
}

// Here no coin flies: the 3 x 10 is in the balance as soon as the destruction returns, and no
// change event is sent while the nodes are going away.
TEST(DollarsHidden, LandedBundlesDestroyedWithTheirSceneArePaidQuietly) {
    EconomyWorld w;
    game_tests::EventRecorder events;
    w.Launch(w.Node("Site"), {-6, 0, 4}, 3, 10);
    w.world.AdvanceGame(0.6);
    w.world.Scene().DestroyImmediate(*w.Node("Site"));
    EXPECT_EQ(Wallet::Balance(), 30);
    EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 0);
}

TEST(CurrencyCounter, ShowsTheBalanceAndPulsesOnEveryChange) {
    EconomyWorld w;
    EXPECT_EQ(w.CounterText(), "0");
    Wallet::Earn(125);
    EXPECT_EQ(w.CounterText(), "125");
    engine::Node& counter = *w.Node("Hud/Counter");
    // Two steps put the check inside the pulse; 0.2 s later the scale must be back at 1, so pulses
    // cannot add up.
    w.world.Step(2);
    EXPECT_GT(counter.LocalScale().x, 1.0f);
    w.world.AdvanceGame(0.2);
    EXPECT_NEAR(counter.LocalScale().x, 1.0f, 1e-5f);
}

TEST(WalletTest, SpendingChecksTheBalanceAtTheMomentOfTheSpend) {
    EconomyWorld w;
    game_tests::EventRecorder events;
    Wallet::Earn(100);
    EXPECT_TRUE(Wallet::TrySpend(60));
    EXPECT_FALSE(Wallet::TrySpend(60)) << "40 left";
    // A negative price would raise the balance if it were simply subtracted, so it is refused.
    EXPECT_FALSE(Wallet::TrySpend(-5));
    EXPECT_EQ(Wallet::Balance(), 40);
    // Spending exactly what is left is allowed.
    EXPECT_TRUE(Wallet::TrySpend(40));
    EXPECT_EQ(Wallet::Balance(), 0);
    // One earning and two accepted spends make 3; the two refusals send nothing.
    EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 3) << "one per change, none refused";
    Wallet::Earn(std::numeric_limits<int>::max());
    // The balance is already at the largest int, so adding 10 has to stop there instead of
    // overflowing.
    Wallet::Earn(10);
    EXPECT_EQ(Wallet::Balance(), std::numeric_limits<int>::max()) << "never wraps";
}

}  // namespace

/*
 * Tests the sell point from the moment a carrier enters until the money is in the wallet. A test
 * stacks parts on the player and moves it into the zone; the trigger takes them off one by one in
 * real time, and thrown bundles, flying parts and labels are then given game time to finish. Hence
 * AdvanceReal() usually comes before AdvanceGame(). What was launched is read from recorded
 * broadcasts, what was earned from the wallet.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "game/core/enums.h"
#include "game/player/offload_controller.h"
#include "game/ui/world_canvas_controller.h"
#include "tests/game/economy/economy_fixture.h"
#include "tests/game/support/recorders.h"

namespace {

using economy_test::EconomyWorld;
using game::MessagesKeys;
using game::PartType;
using game::Wallet;

class Selling : public ::testing::Test {
protected:
    // The time scale is global, so the test that slows it to 0.2 must not leave it so for the next
    // one.
    ~Selling() override { engine::Time::SetTimeScale(1); }

    void EnterZone() { w.PutPlayer(w.Node("SellPoint")->Position()); }
    // Value per bundle → bundles launched, from the LAUNCH_DOLLARS seen.
    std::map<int, int> Launches() const {
        // LAUNCH_DOLLARS carries parent, place, count and value, so args[2] is added up under
        // args[3]: three planks that each throw two bundles of 5 give {5: 6}.
        std::map<int, int> bundles;
        for (const auto& b : events.Events())
            if (b.name == MessagesKeys::LAUNCH_DOLLARS)
                bundles[static_cast<int>(b.args[3].AsNumber())] +=
                    static_cast<int>(b.args[2].AsNumber());
        return bundles;
    }

    EconomyWorld w;
    // Built after the world, so it does not hear what the scene broadcasts while it starts.
    game_tests::EventRecorder events;
};

TEST_F(Selling, EachPartBurstsIntoTwoBundlesOfHalfItsCost) {
    w.Give(PartType::Plank, 3);
    EnterZone();
    // A plank costs 10, so three give six bundles of 5, and 30 in the wallet once the bundles have
    // had time to arrive.
    w.world.AdvanceReal(0.5);
    EXPECT_TRUE(w.Player().AllParts().empty());
    EXPECT_EQ(Launches(), (std::map<int, int>{{5, 6}}));
    w.world.AdvanceGame(3);
    EXPECT_EQ(Wallet::Balance(), 30);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_SELL_INTER), 1);
    EXPECT_EQ(events.LastArgs(MessagesKeys::SHOW_BOOSTER).at(0).AsString(), "SellReward");
}

TEST_F(Selling, TheSaleRewardBoostMultipliesByFiveUntilItEnds) {
    auto& bus = engine::EventBus::Instance();
    bus.Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::SellReward, true);
    // The end of another booster must not touch the sale multiplier.
    bus.Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::PlayerSpeed, false);
    EXPECT_EQ(w.Sell().RewardMultiplier(), 5);
    w.Give(PartType::Plank, 3);
    EnterZone();
    w.world.AdvanceReal(0.5);
    // Each plank now brings 10 × 5 = 50, halved into two bundles of 25.
    EXPECT_EQ(Launches(), (std::map<int, int>{{25, 6}}));
    w.world.AdvanceGame(3);
    EXPECT_EQ(Wallet::Balance(), 150);
    bus.Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::SellReward, false);
    EXPECT_EQ(w.Sell().RewardMultiplier(), 1);
}

TEST_F(Selling, AnOddValueIsSplitWithoutLosingAUnit) {
    w.Give(PartType::Plank, 1);
    // Half of 11 is 5 with 1 over, which goes into one of the two bundles: 5 + 6.
    w.Player().AllParts().back()->cost = 11;
    EnterZone();
    w.world.AdvanceReal(0.3);
    EXPECT_EQ(Launches(), (std::map<int, int>{{5, 1}, {6, 1}}));
    w.world.AdvanceGame(3);
    EXPECT_EQ(Wallet::Balance(), 11);
}

TEST_F(Selling, OnePartPerPauseOfRealTimeAndLeavingKeepsTheRest) {
    w.Give(PartType::Plank, 10);
    // At this scale 0.35 real seconds are only 0.07 game seconds, so three parts sold in that time
    // show that the pause ignores the time scale.
    engine::Time::SetTimeScale(0.2f);
    EnterZone();
    w.world.Step();
    w.world.AdvanceReal(0.35);
    EXPECT_EQ(w.Player().AllParts().size(), 7u);
    w.PlayerAway();
    w.world.AdvanceReal(0.5);
    EXPECT_EQ(w.Player().AllParts().size(), 7u) << "a carrier that left keeps its parts";
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_SELL_INTER), 0);

    EnterZone();  // again: one routine, not two
    w.world.Step();
    w.world.AdvanceReal(0.35);
    EXPECT_EQ(w.Player().AllParts().size(), 4u);
}

TEST_F(Selling, SoldPartsFlyToTheSellPointAndBackToTheirPool) {
    const auto* pool = game::PartsPoolController::Instance()->GetPoolByType(PartType::Plank);
    const std::size_t idle = pool->pool.Size();
    w.Give(PartType::Plank, 2);
    EnterZone();
    w.world.AdvanceReal(0.12);
    EXPECT_EQ(pool->pool.Size(), idle - 2) << "still flying";
    w.world.AdvanceGame(0.5);
    EXPECT_EQ(pool->pool.Size(), idle);
}

// With nothing to sell there is no launch, yet the offers at the end of a sale still come, once
// each.
TEST_F(Selling, AnEmptyCarrierGetsTheInterstitialChanceAfterOnePause) {
    EnterZone();
    w.world.AdvanceReal(0.2);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_SELL_INTER), 1);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_BOOSTER), 1);
    EXPECT_EQ(events.Count(MessagesKeys::LAUNCH_DOLLARS), 0);
}

// The trigger is told of the player's collider twice, as of a carrier with two colliders.
TEST_F(Selling, ASecondColliderOfACarrierInsideSellsNothingMoreAndOffersNothingTwice) {
    engine::Collider& collider = *w.Node("Player")->GetComponent<engine::Collider>();
    const game::OffloadController& player =
        *w.Node("Player")->GetComponent<game::OffloadController>();
    w.Give(PartType::Plank, 1);
    // Called directly while the player stands far off, so no real contact adds an entry of its
    // own.
    w.Sell().OnTriggerEnter(collider);
    w.world.AdvanceReal(0.3);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_SELL_INTER), 1);
    w.Sell().OnTriggerEnter(collider);
    w.world.AdvanceReal(0.3);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_SELL_INTER), 1);
    EXPECT_EQ(events.Count(MessagesKeys::SHOW_BOOSTER), 1);
    EXPECT_EQ(Launches(), (std::map<int, int>{{5, 2}}));

    w.Give(PartType::Plank, 1);
    // One exit after two entries leaves the carrier inside, so the new plank stays unsold; only
    // the second exit lets the next entry start a sale.
    w.Sell().OnTriggerExit(collider);
    w.world.AdvanceReal(0.3);
    EXPECT_EQ(Launches(), (std::map<int, int>{{5, 2}}))
        << "still inside with one collider, and a zone without stays starts selling on entry";
    w.Sell().OnTriggerExit(collider);
    w.Sell().OnTriggerEnter(collider);
    EXPECT_TRUE(w.Sell().IsSelling(player));
}

TEST_F(Selling, ALabelShowsWhatEachPartBroughtAndGoesBackToItsPool) {
    auto* labels = game::WorldCanvasController::Instance();
    const std::size_t idle = labels->IdleCount();
    w.Give(PartType::Plank, 1);
    EnterZone();
    // Short enough that the label is still out; 0.8 game seconds later it must be idle again.
    w.world.AdvanceReal(0.15);
    EXPECT_EQ(labels->IdleCount(), idle - 1);
    w.world.AdvanceGame(0.8);
    EXPECT_EQ(labels->IdleCount(), idle);
}

}  // namespace

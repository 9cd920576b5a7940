#include "game/monetisation/interstitials_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/event_bus.h"
#include "engine/runtime/time.h"
#include "game/ads/ads_manager.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "tests/support/test_world.h"

namespace {

using Requests = std::vector<std::string>;
using game::MessagesKeys;

// Records each interstitial request as "placement@second" (game time, rounded).
class TimedMediation final : public game::AdMediation {
public:
    // Keeps a reference to the fixture's list, so the test sees each request as soon as it is
    // made.
    explicit TimedMediation(Requests& requests) : requests_(requests) {}
    bool IsInitialized() const override { return true; }
    // Readiness never holds a request back, so a missing entry comes from the pacing or from the
    // ad manager.
    bool IsInterstitialReady() const override { return true; }
    // The completion callback is dropped, so no ad is ever reported as closed. The timers must run
    // on without it.
    void ShowInterstitial(const std::string& placement, std::function<void()>) override {
        // Rounded to the nearest second, so a request made when the clock stands at 90.5 is listed
        // as 91.
        requests_.push_back(placement + "@" +
                            std::to_string(std::lround(engine::Time::GameTime())));
    }
    bool IsRewardedReady() const override { return false; }
    void ShowRewarded(const std::string&, std::function<void(bool)>) override {}

private:
    Requests& requests_;
};

class InterstitialsControllerTest : public ::testing::Test {
protected:
    // The interval is set before the scene loads, so the controller starts with it. Setting it
    // from a test body would come after the load.
    explicit InterstitialsControllerTest(int intInterval = 60) {
        game::AnalyticsManager::Instance().SetIntInterval(intInterval);
        game::AdsManager::Instance().SetMediation(std::make_unique<TimedMediation>(requests));
        world.LoadText(R"({"name": "level", "nodes": [
            {"name": "Interstitials", "components": [{"type": "InterstitialsController"}]}]})");
    }

    // Runs the game until `second` of game time (counted from the scene's start).
    void RunUntil(double second) { world.AdvanceGame(second - engine::Time::GameTime()); }
    void Sell() { engine::EventBus::Instance().Broadcast(MessagesKeys::SHOW_SELL_INTER); }

    testing_support::TestWorld world;
    Requests requests;
};

TEST_F(InterstitialsControllerTest, ThePeriodicRequestComesOneFullIntervalAfterStart) {
    RunUntil(59.9);
    EXPECT_TRUE(requests.empty());
    RunUntil(60.1);
    EXPECT_EQ(requests, Requests{"Every60sec@60"});
    RunUntil(180.1);
    EXPECT_EQ(requests, (Requests{"Every60sec@60", "Every60sec@120", "Every60sec@180"}));
}

class LongerIntervalTest : public InterstitialsControllerTest {
protected:
    // The value goes through the base constructor because that is where the scene is loaded.
    LongerIntervalTest() : InterstitialsControllerTest(90) {}
};

TEST_F(LongerIntervalTest, TheTuningValueSetsIntervalAndPlacement) {
    RunUntil(89.9);
    EXPECT_TRUE(requests.empty());
    RunUntil(90.1);
    // The placement name is built from the interval too, so changing the tuning value also changes
    // the name sent to the mediation.
    EXPECT_EQ(requests, Requests{"Every90sec@90"});
}

TEST_F(InterstitialsControllerTest, SalesWithinTheLockAfterAnInterstitialRequestNothing) {
    RunUntil(10);
    Sell();  // the lock set at start runs until 30 s
    // The periodic request at 60 locks sales until 90. Those at 70 and 85 are therefore dropped,
    // and the one at 90.5 goes through.
    RunUntil(60.1);
    RunUntil(70);
    Sell();
    RunUntil(85);
    Sell();
    EXPECT_EQ(requests, Requests{"Every60sec@60"});
    RunUntil(90.5);
    Sell();
    EXPECT_EQ(requests, (Requests{"Every60sec@60", "Sell@91"}));
}

TEST_F(InterstitialsControllerTest, ASaleInterstitialPushesTheNextPeriodicOneAFullIntervalOn) {
    // Past the 30 s start lock, so the sale is served. The periodic request then moves from 60 to
    // 50 + 60 = 110.
    RunUntil(50);
    Sell();
    RunUntil(109.9);
    EXPECT_EQ(requests, Requests{"Sell@50"});
    RunUntil(110.1);
    EXPECT_EQ(requests, (Requests{"Sell@50", "Every60sec@110"}));
}

TEST_F(InterstitialsControllerTest, AResetRestartsBothTimers) {
    RunUntil(40);
    // At 40 s the reset moves the end of the lock to 70 and the periodic request to 100. The sale
    // at 71 then pushes that request on to 131.
    engine::EventBus::Instance().Broadcast(MessagesKeys::RESET_INTERS_INTERVALS);
    // Also past 60, when the periodic request would have come without the reset.
    RunUntil(60.5);
    Sell();  // locked until 70
    EXPECT_TRUE(requests.empty());
    RunUntil(71);
    Sell();
    EXPECT_EQ(requests, Requests{"Sell@71"});
    RunUntil(130.9);
    EXPECT_EQ(requests, Requests{"Sell@71"}) << "the sale restarted the periodic wait";
    RunUntil(131.1);
    EXPECT_EQ(requests, (Requests{"Sell@71", "Every60sec@131"}));
}

TEST_F(InterstitialsControllerTest, PacingAdvancesEvenWhenTheAdManagerShowsNothing) {
    // With ads removed the request stops before the mediation, yet the controller must treat it as
    // made.
    game::AdsManager::Instance().RemoveAds();
    RunUntil(60.1);
    EXPECT_TRUE(requests.empty());
    auto* controller =
        world.Scene().Find("Interstitials")->GetComponent<game::InterstitialsController>();
    // Without a restart the lock set at the start would have run out at 30 s. Showing its full 30
    // just after 60 s proves that the request renewed it.
    EXPECT_EQ(controller->SellInterTime(), 30) << "the sale lock restarted with the request";
}

TEST_F(InterstitialsControllerTest, PausedGameTimeHoldsTheTimers) {
    RunUntil(30);
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0, 100 real seconds add nothing to game time. The request is still due at 60,
    // which is 30 s of play after the pause.
    world.AdvanceReal(100);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(requests.empty());
    RunUntil(60.1);
    EXPECT_EQ(requests, Requests{"Every60sec@60"});
}

}  // namespace

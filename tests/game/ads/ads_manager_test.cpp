/*
 * Checks when the ads manager shows an interstitial, when a rewarded video pays out and which
 * events it sends on the way. The fixture gives the manager a mediation that logs requests in
 * `shown` and listens for two bus events, so a test asks for an ad, ends it by hand and compares
 * the logs. A rewarded video takes one of three routes: the desktop overlay, the bridge installed
 * by RecordChannel, or the mediation when that bridge offers no video. Manager, bus and channel
 * are reached through Instance(), so the TestWorld is built before any of them is touched.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/storage/storage.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/game/ads/recording_mediation.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using Log = std::vector<std::string>;
using game::AdsManager;
using game::MessagesKeys;

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        auto owned = std::make_unique<ads_test::RecordingMediation>(shown);
        // The raw pointer is taken before the move gives the mediation away. It is valid only
        // while the manager keeps this mediation.
        mediation = owned.get();
        ads().SetMediation(std::move(owned));
        auto& bus = engine::EventBus::Instance();
        // Each listener holds its own copy of the name, so both events land in one log in the
        // order they are sent.
        for (std::string_view name :
             {MessagesKeys::SHOW_REMOVE_ADS_OFFER, MessagesKeys::RESET_INTERS_INTERVALS})
            bus.AddListener(name,
                            std::function<void()>([this, name] { events.emplace_back(name); }));
    }
    AdsManager& ads() { return AdsManager::Instance(); }
    // Puts a recording bridge behind the channel facade.
    channel_test::RecordingBridge& RecordChannel() {
        // Called by single tests and not by the constructor, because the desktop tests rely on the
        // channel the world starts with.
        auto owned = std::make_unique<channel_test::RecordingBridge>(channelCalls);
        auto* bridge = owned.get();
        game::SDKManager::Instance().SetBridge(std::move(owned));
        return *bridge;
    }

    // Members are built in this order before the constructor body runs: the world stands before
    // the first Instance() call, and `shown` exists when the mediation binds to it.
    testing_support::TestWorld world;
    Log shown, events, channelCalls;
    ads_test::RecordingMediation* mediation = nullptr;
    int rewards = 0;
};

TEST_F(AdsManagerTest, InterstitialsAreShownByPlacementWhenTheyCanBe) {
    ads().ShowInter("Every60sec");
    EXPECT_EQ(shown, Log{"inter Every60sec"});
    // Each obstacle is tried alone: a flag is put back before the next one is set, so each of the
    // three "Sell" requests has a single reason to be dropped.
    mediation->interstitialReady = false;
    ads().ShowInter("Sell");
    mediation->interstitialReady = true;
    mediation->initialized = false;
    ads().ShowInter("Sell");
    mediation->initialized = true;
    ads().RemoveAds();
    ads().ShowInter("Sell");
    EXPECT_EQ(shown, Log{"inter Every60sec"});
    // Lifting the removal lets the next request through. Dropped requests are not queued, so
    // "PartBuiltRoof" is the only new entry.
    ads().SetAdsRemoved(false);
    ads().ShowInter("PartBuiltRoof");
    EXPECT_EQ(shown, (Log{"inter Every60sec", "inter PartBuiltRoof"}));
}

TEST(AdsManagerStart, ThePurchasedRemovalHoldsFromTheStart) {
    testing_support::TestWorld world;
    // Must be written before the first Instance() call, since the manager reads it when it is
    // created. That is why this test does without the fixture, whose constructor already creates
    // the manager.
    engine::Storage::Prefs().SetInt("isAdsRemoved", 1);
    EXPECT_TRUE(AdsManager::Instance().IsAdsRemoved());
}

TEST_F(AdsManagerTest, TheRemoveAdsOfferIsSentOnceWhenTheFirstInterstitialIsDismissed) {
    ads().ShowInter("Every60sec");
    EXPECT_TRUE(events.empty()) << "only once dismissed";
    // The offer hangs on the dismissal callback, not on the request. The second round below goes
    // through the same callback and adds nothing to the log.
    mediation->DismissInterstitial();
    EXPECT_EQ(events, Log{"SHOW_REMOVE_ADS_OFFER"});
    ads().ShowInter("Sell");
    mediation->DismissInterstitial();
    EXPECT_EQ(events, Log{"SHOW_REMOVE_ADS_OFFER"}) << "once per run";
}

TEST_F(AdsManagerTest, NoRemoveAdsOfferWhileTheGameHasAdsRemoved) {
    game::DataController::SetIsAdsRemoved(true);
    ads().ShowInter("Every60sec");  // the manager's own state was read when it was created
    mediation->DismissInterstitial();
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsManagerTest, ChannelRewardsAreEarnedOnOneAndOneHundredSix) {
    RecordChannel();
    struct Case {
        const char* code;
        int rewards;
    };
    // Codes are compared as a whole: "11" begins with the earning code "1" and still pays nothing,
    // and neither does an empty code.
    for (Case c : {Case{"1", 1}, Case{"106", 1}, Case{"0", 0}, Case{"", 0}, Case{"11", 0}}) {
        rewards = 0;
        ads().ShowRewardVideo("Booster", [this] { ++rewards; });
        game::SDKCallBack::Instance().ReportRewardVideo(c.code);
        world.Step();
        EXPECT_EQ(rewards, c.rewards) << "code '" << c.code << "'";
    }
    // One bridge call for each of the five codes, so an unpaid video does not block the next
    // request.
    EXPECT_EQ(channelCalls.size(), 5u);
    EXPECT_TRUE(shown.empty()) << "the channel serves rewarded videos";
    EXPECT_TRUE(events.empty()) << "no interval reset on the channel path";
}

TEST_F(AdsManagerTest, TheDesktopChannelRewardsOnlyAVideoWatchedToTheEnd) {
    ads().ShowRewardVideo("Upgrade", [this] { ++rewards; });
    ASSERT_TRUE(game::DesktopAdOverlay::Instance().IsShowing());
    // Closing after three seconds forfeits the reward. The second video runs for 16 seconds of
    // real time without a Close and pays once.
    world.AdvanceReal(3);
    game::DesktopAdOverlay::Instance().Close();
    world.Step();
    EXPECT_EQ(rewards, 0);
    ads().ShowRewardVideo("Upgrade", [this] { ++rewards; });
    world.AdvanceReal(16);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ARefusedRequestLeavesTheVideoOnScreenItsReward) {
    int first = 0;
    int second = 0;
    ads().ShowRewardVideo("BotRefuel", [&] { ++first; });
    // The mediation would be the other way to serve the second request, so it is made unready and
    // the request fails outright. That failure must not replace or drop the first callback.
    mediation->rewardedReady = false;
    ads().ShowRewardVideo("Booster", [&] { ++second; });  // the overlay is busy
    world.AdvanceReal(16);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsManagerTest, WithoutAChannelVideoTheOwnMediationServesAndResetsPacing) {
    RecordChannel().videoFlag = false;
    ads().ShowRewardVideo("Booster", [this] { ++rewards; });
    EXPECT_EQ(shown, Log{"rewarded Booster"});
    EXPECT_TRUE(channelCalls.empty());
    // An earned video gives both the reward and one pacing reset. The unearned one further down
    // adds neither, so both counts stay at one.
    mediation->FinishRewarded(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events, Log{"RESET_INTERS_INTERVALS"});
    ads().ShowRewardVideo("Booster", [this] { ++rewards; });
    mediation->FinishRewarded(false);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events, Log{"RESET_INTERS_INTERVALS"});
}

TEST_F(AdsManagerTest, NoRewardReachesARequesterDestroyedMeanwhile) {
    RecordChannel();
    engine::Node* requester = world.Scene().CreateNode("Booster");
    ads().ShowRewardVideo(
        "Booster", [this] { ++rewards; }, requester);
    // The node goes before the channel answers, and a frame is stepped so that the removal has
    // taken effect. Code "1" would otherwise pay, so the zero is due to the lost requester alone.
    world.Scene().Destroy(*requester);
    world.Step();
    game::SDKCallBack::Instance().ReportRewardVideo("1");
    world.Step();
    EXPECT_EQ(rewards, 0);
}

}  // namespace

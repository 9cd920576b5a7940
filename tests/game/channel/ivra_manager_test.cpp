/*
 * Tests the rules IvraManager puts between the game and the channel: banner or large native but
 * not both, rewards paid per placement, a cool-down kept as a date in the preferences, and
 * interstitials on a timer. A RecordingBridge notes the calls that come out, the fixture answers
 * videos by hand, and a settable clock replaces waiting. The later tests drive the same rules
 * through scene components and broadcast events. Reward listeners and the show flags are static,
 * so the fixture resets them for each test.
 */
#include "game/channel/ivra_manager.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/storage/storage.h"
#include "game/channel/builder_ivra_ad_show.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/ivra_drop_in_ads.h"
#include "game/channel/ivra_logo_adaptive.h"
#include "game/channel/ivra_screen_ads.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/messages_keys.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;
using game::IvraAdsData;
using game::IvraManager;
using Clock = IvraManager::Clock;

// A clock the tests move by hand.
Clock::time_point gNow;
// SetClock gets the address of this function, so the time it returns has to live outside the
// fixture.
Clock::time_point FakeNow() {
    return gNow;
}

class IvraManagerTest : public ::testing::Test {
protected:
    IvraManagerTest() {
        // These statics outlive a single test; without the reset, flags, placements and listeners
        // would leak from one test into the next.
        IvraAdsData::CanShowBanner = true;
        IvraAdsData::CanShowBigNative = true;
        IvraAdsData::RewardAdsCode.clear();
        IvraAdsData::RewardEvent.RemoveAll();
        auto owned = std::make_unique<channel_test::RecordingBridge>(calls);
        // The raw pointer is taken before the move, which gives the bridge itself to the facade.
        bridge = owned.get();
        game::SDKManager::Instance().SetBridge(std::move(owned));
        gNow = Clock::from_time_t(1'800'000'000);
        ivra().SetClock(&FakeNow);
        // One listener is there from the start, so the first successful video of a test can pay
        // without a call to Listen.
        IvraAdsData::RewardEvent.Add([this] { ++paid; });
    }
    // The listeners capture this, so they must be gone before the fixture is.
    ~IvraManagerTest() override {
        IvraAdsData::RewardAdsCode.clear();
        IvraAdsData::RewardEvent.RemoveAll();
    }
    IvraManager& ivra() { return IvraManager::Instance(); }
    // Taking the calls also empties the list, so each expectation covers just what happened since
    // the last one.
    Calls Take() { return std::exchange(calls, {}); }
    // The bridge answers the video that was asked for.
    void Answer(const std::string& code) {
        // The report only queues the answer; the step delivers it, and the payout can be read
        // afterwards.
        game::SDKCallBack::Instance().ReportRewardVideo(code);
        world.Step();
    }
    // A new listener per video, as a screen asking for a reward adds one.
    void Listen() {
        IvraAdsData::RewardEvent.Add([this] { ++paid; });
    }
    // Each flag says whether its own advertisement may be shown, so it is the opposite of the
    // other one being up. With the banner up, ScreenHolds(true, false) wants CanShowBigNative
    // false and CanShowBanner true.
    bool ScreenHolds(bool banner, bool bigNative) {
        return IvraAdsData::CanShowBigNative == !banner && IvraAdsData::CanShowBanner == !bigNative;
    }

    testing_support::TestWorld world;
    channel_test::LogCapture log;
    Calls calls;
    channel_test::RecordingBridge* bridge = nullptr;
    int paid = 0;
};

TEST_F(IvraManagerTest, BannerAndLargeNativeAreNeverUpTogether) {
    ivra().ShowBanner();
    EXPECT_EQ(Take(), Calls{"ShowBanner 0"});
    EXPECT_TRUE(ScreenHolds(true, false));
    ivra().ShowBigNative();
    // The old advertisement is hidden before the new one is shown, so the two never overlap.
    EXPECT_EQ(Take(), (Calls{"HideBanner", "showBigNative"}));
    EXPECT_TRUE(ScreenHolds(false, true));
    ivra().ShowBanner("7");
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 7"}));
    EXPECT_TRUE(ScreenHolds(true, false));
    ivra().ShowBigNative();
    Take();
    // Hiding the large native ad always brings the banner back.
    ivra().HideBigNative();
    // The banner returns with code 0, not with the 7 it was last shown with.
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 0"}));
    EXPECT_TRUE(ScreenHolds(true, false));
}

TEST_F(IvraManagerTest, DebugLinesOnlyWhenAsked) {
    ivra().ShowBanner();
    EXPECT_FALSE(log.Contains("Ivra日志"));
    ivra().canIvraDebug = true;
    ivra().ShowBanner();
    EXPECT_TRUE(log.Contains("Ivra日志：展示banner"));
}

TEST_F(IvraManagerTest, APlainRewardPaysOnceAndDropsItsListeners) {
    ivra().ShowReward(false, 0);
    EXPECT_EQ(Take(), Calls{"ShowReward"});
    Answer("1");
    EXPECT_EQ(paid, 1);
    // No listener was added for this second video, so its success has nobody to pay.
    ivra().ShowReward(false, 0);
    Answer("1");
    EXPECT_EQ(paid, 1) << "the listener of the first video was dropped";
    Listen();
    // One listener and two videos: the failed first one removes it, so the success of the second
    // leaves paid at 1.
    ivra().ShowReward(false, 0);
    Answer("0");
    ivra().ShowReward(false, 0);
    Answer("1");
    EXPECT_EQ(paid, 1) << "a failed video pays nothing and drops its listener";
    EXPECT_TRUE(ivra().CanShowReward()) << "no cool-down was asked for";
}

TEST_F(IvraManagerTest, APlacementPaysOnlyAfterItsViewCount) {
    // The number is how many successful views one payout takes.
    IvraAdsData::RewardAdsCode.emplace_back("chest", 3);
    std::vector<int> paidAfter;
    for (int view = 1; view <= 6; ++view) {
        Listen();
        ivra().ShowReward("chest", false, 0);
        Answer("1");
        paidAfter.push_back(paid);
    }
    // Views 3 and 6 pay. The total rises by only one each time although a listener is added per
    // view, so views that do not pay must drop their listeners as well; otherwise the third view
    // would pay several at once.
    EXPECT_EQ(paidAfter, (std::vector<int>{0, 0, 1, 1, 1, 2}));
    // The views are counted in the preferences under the placement's own name.
    EXPECT_EQ(engine::Storage::Prefs().GetInt("chest"), 0) << "the count restarts when it pays";
    // A failed view does not count.
    Listen();
    ivra().ShowReward("chest", false, 0);
    Answer("0");
    EXPECT_EQ(engine::Storage::Prefs().GetInt("chest"), 0);
}

TEST_F(IvraManagerTest, APlacementNotListedNeverPays) {
    for (int view = 0; view < 5; ++view) {
        // Nothing was put into RewardAdsCode, so there is no view count that could ever be
        // reached.
        ivra().ShowReward("unlisted", false, 0);
        Answer("1");
        Listen();
    }
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(ivra().OnReward("unlisted"));
}

TEST_F(IvraManagerTest, TheCoolDownCountsDownAndEnds) {
    EXPECT_TRUE(ivra().CanShowReward());
    EXPECT_EQ(ivra().GetRewardWaitTimer(), std::nullopt);
    // A cool-down of two minutes. After 30 s, 120 - 30 = 90 s are left, shown as 01:30; 91 s more
    // make 121, just past the end.
    ivra().ShowReward(true, 2);
    Answer("0");  // even a failed video starts the cool-down
    EXPECT_FALSE(ivra().CanShowReward());
    EXPECT_EQ(ivra().GetRewardWaitTimer(), "02:00");
    gNow += std::chrono::seconds(30);
    EXPECT_EQ(ivra().GetRewardWaitTimer(), "01:30");
    gNow += std::chrono::seconds(91);
    EXPECT_TRUE(ivra().CanShowReward());
    EXPECT_EQ(ivra().GetRewardWaitTimer(), std::nullopt);
}

TEST_F(IvraManagerTest, ABadStoredDateMeansNoCoolDownAndIsLogged) {
    // Each value fails in its own way: empty, no date at all, numbers out of range, text after the
    // date, no time of day, bytes that are not UTF-8, and far too many digits.
    for (const char* stored : {"", "tomorrow", "13/40/2027 10:00:00", "01/02/2027 10:00:00 extra",
                               "01/02/2027", "\xff\xfe", "99999999999999999999999999"}) {
        SCOPED_TRACE(stored);
        // Without this, the line logged for the previous value would satisfy the check for the
        // current one.
        log.Clear();
        engine::Storage::Prefs().SetString(IvraManager::kRewardWaitKey, stored);
        EXPECT_TRUE(ivra().CanShowReward());
        EXPECT_EQ(ivra().GetRewardWaitTimer(), std::nullopt);
        EXPECT_TRUE(log.Contains("IvraRewardAdsWaitTimer")) << "the bad value is reported";
    }
    // Setting the cool-down again over a bad value works.
    ivra().SetWatchAdsTime(1);
    EXPECT_EQ(ivra().GetRewardWaitTimer(), "01:00");
}

TEST_F(IvraManagerTest, TheStoredDateIsTheInvariantCultureForm) {
    // The moment falls in the middle of January 2027, so the year holds in any time zone.
    const Clock::time_point time = Clock::from_time_t(1'800'000'000);
    const std::string text = IvraManager::FormatWaitTime(time);
    // Ten characters of date, a space and eight of time make 19. The slashes at 2 and 5 put the
    // year at 6 to 9, and parsing the text gives back the same second.
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[5], '/');
    EXPECT_EQ(text.substr(6, 4), "2027");
    EXPECT_EQ(IvraManager::ParseWaitTime(text), time);
}

TEST_F(IvraManagerTest, TheMaskRefusesOnlyWholeBlockedWords) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The whole text has to match, with the same case: a longer word that contains a blocked one
    // passes. The replacement is two stars whatever the length of the word.
    for (const Case& c :
         {Case{"sb", "**"}, Case{"傻逼", "**"}, Case{"fuck", "**"}, Case{"sbx", "sbx"},
          Case{"Fuck", "Fuck"}, Case{"builder", "builder"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ivra().CheckMaskWord(c.text), c.shown);
    }
}

TEST_F(IvraManagerTest, PollingRepeatsUntilTurnedOff) {
    // First after 2 s, then every 3 s. Nothing has come at 1.9, one call by 2.1, and the next, due
    // at 5, by 5.1.
    ivra().TurnPollInter(true, 2, 3);
    world.AdvanceGame(1.9);
    EXPECT_TRUE(Take().empty());
    world.AdvanceGame(0.2);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
    world.AdvanceGame(3);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
    ivra().TurnPollInter(false, 0, 0);
    // Ten seconds would have held three more calls, had the polling gone on.
    world.AdvanceGame(10);
    EXPECT_TRUE(Take().empty());
}

TEST_F(IvraManagerTest, TheGameSceneScheduleShowsBannerThenInterstitials) {
    world.LoadText(R"({"name": "game", "nodes": [
        {"name": "Ads", "components": [{"type": "BuilderIvraAdShow"}]}]})");
    world.Step();
    // The banner comes about one second into the scene and the first interstitial by about 20 s,
    // as 1.05 + 19 = 20.05.
    world.AdvanceGame(1.05);
    EXPECT_EQ(Take(), Calls{"ShowBanner 0"});
    world.AdvanceGame(19);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
    // The polling belongs to IvraManager and survives the next scene.
    world.LoadText(R"({"name": "next", "nodes": []})");
    world.AdvanceGame(20);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
}

TEST_F(IvraManagerTest, DropInsCarryTheirAdvertisementWhileEnabled) {
    // Both nodes start inactive, so nothing is shown until SetActive; the JSON keys set the
    // components' fields.
    world.LoadText(R"({"name": "screens", "nodes": [
        {"name": "Shop", "active": false, "components": [
            {"type": "IvraBigNativeAdsBase", "closeNeedShowInter": true, "timer": 0.5}]},
        {"name": "Map", "active": false, "components": [
            {"type": "IvraBannerAdsBase", "bannerCode": "3", "openNeedShowInter": true}]}]})");
    world.Step();
    engine::Node* shop = world.Scene().Find("Shop");
    engine::Node* map = world.Scene().Find("Map");
    shop->SetActive(true);
    EXPECT_EQ(Take(), Calls{"showBigNative"});
    EXPECT_TRUE(ScreenHolds(false, true));
    shop->SetActive(false);
    // Closing the shop hides the large native at once, and that brings the banner back. The
    // interstitial is not in this list: it waits for the 0.5 s timer, which the 0.6 s below run
    // past.
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 0"}));
    world.AdvanceGame(0.6);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
    map->SetActive(true);
    EXPECT_EQ(Take(), Calls{"ShowBanner 3"});
    // Map sets no timer of its own, and a tenth of a second is enough for its interstitial.
    world.AdvanceGame(0.1);
    EXPECT_EQ(Take(), Calls{"ShowInters"});
    map->SetActive(false);
    EXPECT_EQ(Take(), Calls{"HideBanner"});
}

TEST_F(IvraManagerTest, ScreensBringTheLargeNativeUpThroughTheirEvents) {
    using game::MessagesKeys;
    world.LoadText(R"({"name": "game", "nodes": [
        {"name": "Ads", "components": [{"type": "IvraScreenAds"}]}]})");
    world.Step();
    auto& bus = engine::EventBus::Instance();
    // The banner is put up first so that the HideBanner of the first screen appears among the
    // recorded calls.
    ivra().ShowBanner();
    Take();
    // The win screen: up when the requirement completes, down when the player goes on.
    bus.Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
    EXPECT_EQ(Take(), (Calls{"HideBanner", "showBigNative"}));
    // Another screen's closing does not take it down.
    bus.Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    EXPECT_TRUE(Take().empty());
    bus.Broadcast(MessagesKeys::NEXT_LEVEL_CLICKED);
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 0"}));
    // The upgrade shop and the pickers.
    bus.Broadcast(MessagesKeys::OPEN_UPGRADE_SHOP);
    EXPECT_EQ(Take(), (Calls{"HideBanner", "showBigNative"}));
    // The same event was ignored while the win screen was up. It closes the shop because the shop
    // is what brought the advertisement up this time.
    bus.Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 0"}));
    bus.Broadcast(MessagesKeys::ON_COLOR_PICKER_ENABLED, game::ColorList{}, game::MaterialList{},
                  false, 0);
    EXPECT_EQ(Take(), (Calls{"HideBanner", "showBigNative"}));
    bus.Broadcast(MessagesKeys::ON_COLOR_PICKER_SELECTED, engine::Color::White(), 0, true);
    EXPECT_EQ(Take(), (Calls{"hideBigNative", "ShowBanner 0"}));
    bus.Broadcast(MessagesKeys::START_MECHANIC_TUTORIAL);
    bus.Broadcast(MessagesKeys::END_MECHANIC_TUTORIAL);
    // Both broadcasts were made before the calls were taken, so one list holds the whole round
    // from banner to large native and back.
    EXPECT_EQ(Take(), (Calls{"HideBanner", "showBigNative", "hideBigNative", "ShowBanner 0"}));
    EXPECT_TRUE(ScreenHolds(true, false));
}

// Around a ratio of 2 the edge is narrow: 1.995 and 2.0 give -200, while 2.005 already gives -300,
// as 2.2 does. At 1.78 and below, nothing changes. HeightChange is called on the class itself, so
// no world is needed.
TEST(IvraLogoAdaptiveTest, TallScreensShrinkTheLogo) {
    struct Case {
        float ratio;
        float change;
    };
    for (const Case& c : {Case{2.0f, -200}, Case{2.005f, -300}, Case{1.995f, -200},
                          Case{2.2f, -300}, Case{1.78f, 0}, Case{0.5625f, 0}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(game::IvraLogoAdaptive::HeightChange(c.ratio), c.change);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/ui/ui_system.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/desktop/desktop_ad_panels.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;
using game::DesktopAdKind;
using game::DesktopAdOverlay;

class DesktopAdsTest : public ::testing::Test {
protected:
    // The order matters: the first facade() call brings the channel up, the step lets its report
    // go by, and only then are the slots filled. Filled earlier, they would put "init" into heard
    // and break the checks for an empty list.
    DesktopAdsTest() {
        facade();
        world.Step();  // past the channel's report of its initialisation
        channel_test::RecordAllCallbacks(heard);
        bridge().Settings().rewardedSeconds = 15;
        bridge().Settings().interstitialSeconds = 5;
    }
    game::SDKManager& facade() { return game::SDKManager::Instance(); }
    game::SDKInterfaceDesktop& bridge() {
        // The cast to a reference throws std::bad_cast if another bridge is installed, so a wrong
        // setup stops the test at once.
        return dynamic_cast<game::SDKInterfaceDesktop&>(facade().Bridge());
    }
    DesktopAdOverlay& overlay() { return DesktopAdOverlay::Instance(); }
    std::string Countdown() {
        return engine::UiSystem::Current()
            .FindText("DesktopChannel/AdOverlay/Countdown")
            ->GetText();
    }
    bool PressClose() {
        return engine::UiSystem::Current().PressButton("DesktopChannel/AdOverlay/Close");
    }

    testing_support::TestWorld world;
    Calls heard;
};

TEST_F(DesktopAdsTest, ARewardedVideoWatchedToTheEndReportsOne) {
    facade().ShowReward();
    ASSERT_TRUE(overlay().IsShowing());
    EXPECT_EQ(overlay().Kind(), DesktopAdKind::Rewarded);
    EXPECT_EQ(Countdown(), "Reward in 15 s");
    // 14.5 of 15 s leave half a second, and the label reads 1: the countdown rounds up. Another
    // 0.6 s makes 15.1 and ends the video.
    world.AdvanceReal(14.5);
    EXPECT_TRUE(overlay().IsShowing());
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    EXPECT_TRUE(heard.empty());
    world.AdvanceReal(0.6);
    EXPECT_FALSE(overlay().IsShowing());
    world.Step();
    EXPECT_EQ(heard, Calls{"reward 1"});
}

TEST_F(DesktopAdsTest, ARewardedVideoClosedEarlyRewardsNothing) {
    // Announced in advance for the second PressClose below, which finds the button hidden and logs
    // this error.
    world.ExpectError("cannot press 'DesktopChannel/AdOverlay/Close': it is hidden");
    facade().ShowReward();
    world.AdvanceReal(3);
    ASSERT_TRUE(PressClose());
    EXPECT_FALSE(overlay().IsShowing());
    EXPECT_FALSE(PressClose()) << "the overlay is gone";
    EXPECT_TRUE(heard.empty()) << "never inside the close";
    world.Step();
    EXPECT_EQ(heard, Calls{"reward 0"});
    world.AdvanceReal(20);
    EXPECT_EQ(heard, Calls{"reward 0"}) << "one answer per video";
}

TEST_F(DesktopAdsTest, TheGameIsPausedUnderAFullScreenAdvertisement) {
    // Half speed instead of the normal 1, so that putting back the saved scale can be told apart
    // from a plain reset to 1.
    engine::Time::SetTimeScale(0.5f);
    facade().ShowInters();
    ASSERT_TRUE(overlay().IsShowing());
    const double gameTime = engine::Time::GameTime();
    // Real time moves the countdown, 5 - 2 = 3, while game time stands still.
    world.AdvanceReal(2);
    EXPECT_DOUBLE_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(Countdown(), "3");
    world.AdvanceReal(3.1);
    EXPECT_FALSE(overlay().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the game's own time scale comes back";
    EXPECT_TRUE(heard.empty()) << "interstitials never report back";
}

TEST_F(DesktopAdsTest, OneAdvertisementAtATime) {
    // With the interstitial up both ready flags read false, and the video requested anyway leaves
    // the overlay's kind unchanged.
    facade().ShowInters();
    EXPECT_FALSE(facade().IsVideoFlag());
    EXPECT_FALSE(facade().IsInterFlag());
    facade().ShowReward();
    EXPECT_EQ(overlay().Kind(), DesktopAdKind::Interstitial);
    // Six seconds outlast the 5 s interstitial, after which videos are on offer again.
    world.AdvanceReal(6);
    EXPECT_TRUE(heard.empty()) << "the refused video never calls back";
    EXPECT_TRUE(facade().IsVideoFlag());
}

TEST_F(DesktopAdsTest, TheSplashCoversTheScreenForItsCountdown) {
    facade().ShowSplash();
    EXPECT_EQ(overlay().Kind(), DesktopAdKind::Splash);
    world.AdvanceReal(3.1);
    EXPECT_FALSE(overlay().IsShowing());
}

TEST_F(DesktopAdsTest, BannerAndLargeNativePanelsFollowTheFacade) {
    // These flags are static and keep what an earlier test left in them, so both are set before
    // the panels are used.
    game::IvraAdsData::CanShowBanner = game::IvraAdsData::CanShowBigNative = true;
    game::DesktopAdPanels& panels = game::DesktopAdPanels::Instance();
    facade().ShowBanner("0");
    EXPECT_TRUE(panels.IsBannerShown());
    EXPECT_EQ(panels.BannerCode(), "0");
    EXPECT_TRUE(world.Engine().PersistentScene().Find("DesktopChannel/Banner")->ActiveSelf());
    facade().HidenBanner();
    facade().ShowBigNative();
    EXPECT_FALSE(panels.IsBannerShown());
    EXPECT_TRUE(panels.IsBigNativeShown());
    // The panel's own close button hides it through the facade: the banner may come back.
    ASSERT_TRUE(engine::UiSystem::Current().PressButton("DesktopChannel/BigNative/Close"));
    EXPECT_FALSE(panels.IsBigNativeShown());
    EXPECT_TRUE(game::IvraAdsData::CanShowBanner);
}

}  // namespace

/*
 * Checks `SDKManager` as the layer between game code and the platform bridge. The fixture installs
 * a recording bridge that writes the operations it receives into `calls`, and a test reads from
 * that list what got through and in what order. Other checks cover what the facade decides itself:
 * the login test on `SDKCallBack::IsLogin`, the advertisement flags in `IvraAdsData` and the
 * `ReturnGame` event. A derived fixture adds platform switching and key presses.
 */
#include "game/channel/sdk_manager.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "game/channel/client_event_dispatcher.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/ios/sdk_interface_ios.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/sdk_callback.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;

class SDKManagerTest : public ::testing::Test {
protected:
    SDKManagerTest() {
        // Static flags outlive a single test, so both are set here; the advertisement tests below
        // read `CanShowBanner` as true without setting it first.
        game::IvraAdsData::CanShowBanner = true;
        game::IvraAdsData::CanShowBigNative = true;
        auto owned = std::make_unique<channel_test::RecordingBridge>(calls);
        // The pointer is taken before the move, which leaves `owned` empty. It lets a test change
        // the availability flags, and is valid only while this bridge stays installed.
        bridge = owned.get();
        facade().SetBridge(std::move(owned));
    }
    game::SDKManager& facade() { return game::SDKManager::Instance(); }
    // Empties the list as it returns it, so each check covers just the operations since the
    // previous one.
    Calls Take() { return std::exchange(calls, {}); }

    testing_support::TestWorld world;
    channel_test::LogCapture log;
    Calls calls;
    channel_test::RecordingBridge* bridge = nullptr;
};

TEST_F(SDKManagerTest, IsOneObjectKeptAcrossSceneLoads) {
    game::SDKManager* first = &facade();
    EXPECT_EQ(first->GetNode().Name(), "SDKManager");
    // The node belongs to the persistent scene, so loading another scene below must leave the
    // object, and thus its address, unchanged.
    EXPECT_EQ(&first->GetNode().GetScene(), &world.Engine().PersistentScene());
    world.LoadText(R"({"name": "other", "nodes": []})");
    world.Step();
    EXPECT_EQ(&facade(), first);
}

TEST_F(SDKManagerTest, LoginWhileLoggedInOnlyWritesTheDebugLine) {
    facade().Login();
    EXPECT_EQ(Take(), Calls{"Login"});
    // The facade takes the login state from the callback receiver; the test raises the flag by
    // hand in place of a login report.
    game::SDKCallBack::Instance().IsLogin = true;
    facade().Login();
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(log.Contains("玩家已经登录"));
}

TEST_F(SDKManagerTest, PayingAsksForALoginFirstAndDropsThePayment) {
    facade().Pay(5, "Coin5", "default", "default");
    EXPECT_EQ(Take(), Calls{"Login"});
    game::SDKCallBack::Instance().IsLogin = true;
    facade().Pay(5, "Coin5", "default", "default");
    // One `Pay` entry, not two: the first payment was not kept to be sent after the login.
    EXPECT_EQ(Take(), Calls{"Pay 5 Coin5 default default"});
}

TEST_F(SDKManagerTest, EmptyBlockedWordsAreAskedAsDefault) {
    facade().getBlockedWords("");
    facade().getBlockedWords("sb");
    EXPECT_EQ(Take(), (Calls{"getBlockedWords default", "getBlockedWords sb"}));
}

TEST_F(SDKManagerTest, BannerAndLargeNativeClearEachOthersFlag) {
    using game::IvraAdsData;
    // Showing one kind clears the other kind's flag, and hiding it sets that flag again. The flags
    // are checked after each step because the final state, both true, is the same as the starting
    // one.
    facade().ShowBanner("0");
    EXPECT_FALSE(IvraAdsData::CanShowBigNative);
    EXPECT_TRUE(IvraAdsData::CanShowBanner);
    // Through the facade directly nothing hides the banner first: both flags end up false.
    facade().ShowBigNative();
    EXPECT_FALSE(IvraAdsData::CanShowBanner);
    EXPECT_FALSE(IvraAdsData::CanShowBigNative);
    facade().HidenBanner();
    EXPECT_TRUE(IvraAdsData::CanShowBigNative);
    facade().HideBigNative();
    EXPECT_TRUE(IvraAdsData::CanShowBanner);
    // `showBigNative` is recorded although `CanShowBigNative` was already false: the facade does
    // not test that flag, so a caller that wants it respected has to check it first.
    EXPECT_EQ(Take(), (Calls{"ShowBanner 0", "showBigNative", "HideBanner", "hideBigNative"}));
}

TEST_F(SDKManagerTest, UnavailableAdvertisementsAreSkippedSilently) {
    bridge->intersFlag = false;
    bridge->videoFlag = false;
    bridge->bigNativeFlag = false;
    facade().ShowInters();
    facade().ShowReward();
    facade().ShowBigNative();
    EXPECT_EQ(Take(), Calls{});
    // The flag must fall only when the ad is really shown. Otherwise banners would stay blocked
    // until someone hid an ad that never appeared.
    EXPECT_TRUE(game::IvraAdsData::CanShowBanner) << "a large native ad that was not shown";
    EXPECT_FALSE(facade().IsInterFlag());
    EXPECT_FALSE(facade().IsVideoFlag());
}

TEST_F(SDKManagerTest, RewardedVideoSendsReturnGameBeforeTheBridgeShowsIt) {
    engine::Node* listener = world.Scene().CreateNode("Listener");
    // The listener writes into the same list as the bridge, so one comparison settles the order of
    // event and ad.
    game::ClientEventDispatcher::Instance().AddListener(
        "ReturnGame", *listener, [this](std::string_view name) { calls.emplace_back(name); });
    facade().ShowReward();
    EXPECT_EQ(Take(), (Calls{"ReturnGame", "ShowReward"}));
}

TEST_F(SDKManagerTest, TheFacadeListensForReturnGameOnceStarted) {
    facade();
    // The count is taken after a frame has run, since the facade subscribes when it starts. A
    // count of 2 would mean handling each event twice.
    world.Step();
    EXPECT_EQ(game::ClientEventDispatcher::Instance().ListenerCount("ReturnGame"), 1u);
}

TEST_F(SDKManagerTest, OtherOperationsPassStraightToTheBridge) {
    facade().switchAccount();
    facade().Logout();
    facade().ShowSplash();
    facade().GetGift("CODE1");
    facade().SetPropDeliveredComplete("order-1");
    facade().QueryGameDate("1.0.1");
    facade().setGameArchive("1", "data");
    facade().getGameArchive("1");
    facade().ClearGameArchive("1");
    facade().UmCustomEvent("CustomEvent");
    facade().UmCustomEvents("Coin", "100");
    facade().Exit();
    // The channel value comes back as a return value and adds no entry, so the list below holds
    // exactly the 12 operations above.
    EXPECT_EQ(facade().requestChannelValue(), 7);
    EXPECT_EQ(Take(), (Calls{"SwitchAccount", "Logout", "ShowSplash", "Gift CODE1",
                             "SetPropDeliveredComplete order-1", "queryGameData 1.0.1",
                             "setGameArchive 1 data", "getGameArchive 1", "ClearGameArchive 1",
                             "UmCustomEvent CustomEvent", "UmCustomEvents Coin 100", "Exit"}));
}

class SDKManagerPlatformTest : public SDKManagerTest {
protected:
    // The platform setting is static, so the value read when the fixture was built is put back;
    // otherwise later tests would run under the last platform set.
    ~SDKManagerPlatformTest() override { engine::Application::SetPlatform(previous); }
    // Holds the keys down for one frame, then runs a frame with them up so that a following press
    // counts as new. An `Exit` sent on release would also be in `calls` by the time this returns.
    void PressInNextFrame(std::initializer_list<engine::Key> keys) {
        for (engine::Key key : keys) engine::Input::Current().SetKey(key, true);
        world.Step();
        for (engine::Key key : keys) engine::Input::Current().SetKey(key, false);
        world.Step();
    }
    std::string previous = engine::Application::Platform();
};

TEST_F(SDKManagerPlatformTest, OnAndroidTheBackAndHomeKeysExitOncePerFrame) {
    facade();
    world.Step();
    engine::Application::SetPlatform("Android");
    PressInNextFrame({engine::Key::Escape});
    EXPECT_EQ(Take(), Calls{"Exit"});
    // Two exit keys in one frame must give a single `Exit`; the Escape one was already removed by
    // the `Take` above.
    PressInNextFrame({engine::Key::Back, engine::Key::Home});
    EXPECT_EQ(Take(), Calls{"Exit"});
}

TEST_F(SDKManagerPlatformTest, ElsewhereTheBackKeyBelongsToTheGame) {
    facade();
    // The platform is left as the process has it, so this expectation holds only where that is not
    // Android.
    PressInNextFrame({engine::Key::Escape, engine::Key::Back});
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(SDKManagerPlatformTest, EachPlatformGetsItsBridge) {
    engine::Application::SetPlatform("iOS");
    // The bridge is a temporary that lives to the end of this expression; only its type is
    // examined.
    EXPECT_NE(dynamic_cast<game::SDKInterfaceIOS*>(game::MakePlatformBridge().get()), nullptr);
    engine::Application::SetPlatform("Linux");
    EXPECT_NE(dynamic_cast<game::SDKInterfaceDesktop*>(game::MakePlatformBridge().get()), nullptr);
}

}  // namespace

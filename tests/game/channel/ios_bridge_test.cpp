/*
 * Runs the iOS bridge without a device by feeding native messages into its receiver by hand.
 * Receive takes a method name and a text: it writes the login state or the uid at once, while the
 * game's callbacks wait for the next frame. The bridge's own advertisement calls only log, so any
 * reward heard here has to come from a message.
 */
#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "game/channel/ios/ios_orla_callback.h"
#include "game/channel/ios/sdk_interface_ios.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using game::SDKCallBack;
using Heard = std::vector<std::string>;

class IosBridgeTest : public ::testing::Test {
protected:
    IosBridgeTest() {
        // Replaces the facade's current bridge and hands over ownership, so the calls below reach
        // the iOS one.
        game::SDKManager::Instance().SetBridge(std::make_unique<game::SDKInterfaceIOS>());
        SDKCallBack& receiver = SDKCallBack::Instance();
        receiver.OnLoginSuccess = [this] { heard.push_back("login"); };
        receiver.OnLoginFail = [this] { heard.push_back("fail"); };
        receiver.OnLoginOut = [this] { heard.push_back("out"); };
        receiver.OnRewardVideo = [this](const std::string& code) { heard.push_back(code); };
    }
    game::IosOrlaCallBack& native() { return game::IosOrlaCallBack::Instance(); }

    testing_support::TestWorld world;
    channel_test::LogCapture log;
    Heard heard;
};

TEST_F(IosBridgeTest, AcceptsEveryAdvertisementButShowsNothingAndNeverRewardsByItself) {
    game::SDKManager& facade = game::SDKManager::Instance();
    EXPECT_TRUE(facade.IsInterFlag());
    EXPECT_TRUE(facade.IsVideoFlag());
    EXPECT_FALSE(facade.Bridge().getBigNativeFlag());
    EXPECT_TRUE(facade.Bridge().isSupportExit());
    EXPECT_EQ(facade.requestChannelValue(), 0);
    facade.ShowInters();
    facade.ShowReward();
    // Ten frames leave room for a late answer, so the empty list means more than "not yet".
    world.Step(10);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains("IOS激励视频调用"));
}

TEST_F(IosBridgeTest, NativeLoginMessagesAreReportedAndRemembered) {
    // "200" is the success code. The preference is written inside the call, before the step, and
    // the callback follows on the next frame.
    native().Receive("LogoInCallBack", "200");
    EXPECT_EQ(engine::Storage::Prefs().GetInt("Logo"), 100);
    world.Step();
    EXPECT_EQ(heard, Heard{"login"});
    // "500" is a failure and the logout comes right after it; one step delivers both, in the order
    // they were received.
    native().Receive("LogoInCallBack", "500");
    native().Receive("LogoOutCallBack", "");
    EXPECT_EQ(engine::Storage::Prefs().GetInt("Logo"), 0);
    world.Step();
    EXPECT_EQ(heard, (Heard{"login", "fail", "out"}));
    EXPECT_TRUE(log.Contains("回调登录成功"));
    EXPECT_TRUE(log.Contains("回调登录失败"));
    EXPECT_TRUE(log.Contains("回调登出"));
}

TEST_F(IosBridgeTest, TheVideoResultIsPassedOn) {
    // The code is handed on as the text it came in, without being turned into a number.
    native().Receive("ShowVideoCallBack", "1");
    world.Step();
    EXPECT_EQ(heard, Heard{"1"});
}

TEST_F(IosBridgeTest, TheUserIdIsKeptButNeverLoggedInFull) {
    native().Receive("GetUID", "user-123456789");
    EXPECT_EQ(game::SDKManager::Instance().uid, "user-123456789");
    // The log line shows a mark in place of the id, while the facade keeps the id in full.
    EXPECT_TRUE(log.Contains("uid为#"));
    EXPECT_FALSE(log.Contains("user-123456789"));
}

TEST_F(IosBridgeTest, UnusableMessagesAreDropped) {
    // Four ways to be unusable: far too long, a line break inside, empty, and a method name the
    // receiver does not know. None of them may touch the uid or wake a callback.
    native().Receive("GetUID", std::string(500, 'x'));
    native().Receive("GetUID", "bad\nid");
    native().Receive("GetUID", "");
    native().Receive("FormatDisk", "now");
    world.Step(2);
    EXPECT_EQ(game::SDKManager::Instance().uid, "");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(world.Errors().size(), 0u) << "the capture replaced the world's observer";
    EXPECT_TRUE(log.Contains("unknown method 'FormatDisk'"));
}

}  // namespace

/*
 * Checks when and how the desktop channel answers logins, logouts and account switches. Requests
 * go in through the facade and answers come back through the callback slots, never inside the
 * call: initialisation, logout and switch on the next frame, login after a short stretch of real
 * time. Each test therefore fills the slots it needs, makes the request, and then moves the world
 * on before it looks at heard.
 */
#include <gtest/gtest.h>

#include "engine/storage/storage.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using game::SDKCallBack;

class DesktopLoginTest : public ::testing::Test {
protected:
    void Listen() {
        SDKCallBack& receiver = SDKCallBack::Instance();
        receiver.OnLoginSuccess = [this] { heard.push_back("success"); };
        receiver.OnLoginFail = [this] { heard.push_back("fail"); };
    }
    testing_support::TestWorld world;
    std::vector<std::string> heard;
};

TEST_F(DesktopLoginTest, TheFacadeRunsTheDesktopChannelHere) {
    // The pointer form of dynamic_cast gives null for any other bridge type, so the check fails
    // without throwing.
    EXPECT_NE(dynamic_cast<game::SDKInterfaceDesktop*>(&game::SDKManager::Instance().Bridge()),
              nullptr);
}

TEST_F(DesktopLoginTest, TheChannelReportsItsInitialisationOnTheNextFrame) {
    // The slot has to be filled before the first Instance() call, since that call starts the
    // channel and its report comes one frame later.
    SDKCallBack::Instance().OnInitSDKSuccessful = [this] { heard.push_back("init"); };
    game::SDKManager::Instance();
    EXPECT_TRUE(heard.empty());
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"init"});
}

TEST_F(DesktopLoginTest, LoginSucceedsAfterAShortDelayWithTheUserId) {
    Listen();
    game::SDKManager::Instance().Login();
    world.Step();
    EXPECT_TRUE(heard.empty()) << "not inside the call, not on the next frame";
    // The delay runs in real time: one frame is too short for it, a further 0.6 s is enough.
    world.AdvanceReal(0.6);
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    EXPECT_EQ(game::SDKManager::Instance().uid, "desktop-player");
}

TEST_F(DesktopLoginTest, ARepeatedRequestWhileAnsweringGivesOneAnswer) {
    Listen();
    game::SDKManager::Instance().Login();
    // The first request is still waiting for its answer here, so the second one adds nothing.
    game::SDKManager::Instance().Login();
    world.AdvanceReal(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"success"});
    game::SDKManager::Instance().Login();  // answered: a new request is served again
    world.AdvanceReal(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"success", "success"}));
}

TEST_F(DesktopLoginTest, ThePreferenceMakesTheLoginFail) {
    engine::Storage::Prefs().SetInt("DesktopLoginFails", 1);
    Listen();
    game::SDKManager::Instance().Login();
    world.AdvanceReal(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});
    EXPECT_EQ(game::SDKManager::Instance().uid, "");
}

TEST_F(DesktopLoginTest, LogoutAndAccountSwitchAreReportedOnTheNextFrame) {
    SDKCallBack& receiver = SDKCallBack::Instance();
    receiver.OnLoginOut = [this] { heard.push_back("out"); };
    receiver.OnSwitchAccount = [this] { heard.push_back("switch"); };
    auto* probe = world.Scene().CreateNode("Probe")->AddComponent<channel_test::FrameProbe>();
    // The probe makes both calls from inside a frame's update. The first Step runs them, and the
    // second delivers the two answers in the order of the calls.
    probe->action = [] {
        game::SDKManager::Instance().Logout();
        game::SDKManager::Instance().switchAccount();
    };
    world.Step();
    EXPECT_TRUE(heard.empty());
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"out", "switch"}));
}

}  // namespace

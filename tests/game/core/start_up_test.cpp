// Start-up through the real scenes of the build list: the login gate, the connectivity gate and
// the level scene, with the desktop channel or a recording bridge behind the SDK facade.

#include "game/core/first_in.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/build_list.h"
#include "engine/storage/storage.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/levels/camera_switcher.h"
#include "game/monetisation/internet_checker.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::SDKCallBack;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera switcher's state is static and would otherwise carry over from an earlier
        // test in the same process.
        game::CameraSwitcher::Clear();
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(engine::ReadBuildList(BRICKHAUL_CONTENT_DIR, scenes, error)) << error;
        world.Engine().SetBuildScenes(std::move(scenes));
    }
    // Kept apart from SetUp so that a test can first install the recording bridge, set preferences
    // or mark the user as logged in. Build index 0 is the login scene.
    void Launch() { ASSERT_EQ(world.Engine().LoadSceneNow(0), ""); }
    // The facade with a bridge that only records what it is asked.
    channel_test::Calls& RecordBridgeCalls() {
        // The bridge writes into the fixture's calls, so the returned reference keeps showing
        // requests made later.
        game::SDKManager::Instance().SetBridge(
            std::make_unique<channel_test::RecordingBridge>(calls));
        return calls;
    }
    std::string SceneName() { return world.Scene().Name(); }
    // Steps up to `frames` frames; true when `name` was the active scene after one of them.
    bool PassesThrough(const std::string& name, int frames) {
        // The name is checked after each single step, because a scene on the way may be active
        // only briefly and a check at the end would miss it.
        for (int i = 0; i < frames; ++i) {
            world.Step();
            if (SceneName() == name) return true;
        }
        return false;
    }

    testing_support::TestWorld world;
    game_tests::LogRecorder log;
    game_tests::EventRecorder events;
    channel_test::Calls calls;
};

TEST_F(StartUpTest, AFreshInstallPassesBothGatesIntoTheLevelScene) {
    Launch();
    EXPECT_EQ(SceneName(), "Login");
    world.AdvanceReal(3);

    EXPECT_EQ(SceneName(), "Level_Large_Bulldozer_2.9");
    EXPECT_TRUE(SDKCallBack::Instance().IsLogin);
    EXPECT_EQ(events.Count("ON_LEVEL_LOADED"), 1);
    EXPECT_EQ(engine::Storage::Prefs().GetInt("Level_Start_Event_Sent_0"), 1);
    EXPECT_EQ(engine::Storage::Prefs().GetInt("firstLoginKey"), 1);
    EXPECT_FALSE(engine::Storage::Prefs().GetString("LaunchDate").empty());
    // The two lines of a successful login, the Chinese one first.
    std::vector<std::string> loginLines;
    // Collects matching Info lines rather than testing for one, so the comparison below also fails
    // if the message is logged twice.
    for (const auto& line : log.Lines())
        if (line.level == engine::log::Level::Info &&
            line.text.find("进入游戏") != std::string::npos)
            loginLines.push_back(line.text);
    EXPECT_EQ(loginLines, std::vector<std::string>{"登录成功,进入游戏..."});
    EXPECT_EQ(log.Count("Login successful, enter the game..."), 1);
    // Found in the persistent scene, so the node was moved out of Login before that scene was
    // replaced.
    EXPECT_NE(world.Engine().PersistentScene().Find("FirstIn"), nullptr)
        << "the login gate outlives its scene";
}

TEST_F(StartUpTest, TheLoginIsAskedForHalfASecondAfterTheGateStarts) {
    RecordBridgeCalls();
    Launch();
    // The two advances bracket the half second: nothing is asked at 0.45, and by 0.55 the request
    // has been made.
    world.AdvanceGame(0.45);
    EXPECT_TRUE(calls.empty());
    world.AdvanceGame(0.1);
    EXPECT_EQ(calls, channel_test::Calls{"Login"});
    EXPECT_EQ(SceneName(), "Login");

    // The recording bridge never answers by itself, so the test plays the channel's part and
    // reports the success.
    SDKCallBack::Instance().ReportLoginSuccess();
    EXPECT_TRUE(PassesThrough("Loader", 3));
    EXPECT_TRUE(PassesThrough("Level_Large_Bulldozer_2.9", 3));
}

TEST_F(StartUpTest, AFailedLoginIsLoggedAndTheGameStaysAtTheGate) {
    // Must be set before Launch, because the desktop channel answers the login during the run that
    // follows.
    engine::Storage::Prefs().SetInt("DesktopLoginFails", 1);
    Launch();
    // Longer than the 3 seconds in which a successful start reaches the level scene, so staying in
    // Login is not just slowness.
    world.AdvanceReal(5);
    EXPECT_EQ(SceneName(), "Login");
    EXPECT_FALSE(SDKCallBack::Instance().IsLogin);
    ASSERT_GE(log.Lines().size(), 2u);
    // Other lines may surround the pair, so the Chinese line is searched for and the English one
    // must come directly after it.
    const auto failed = std::find_if(log.Lines().begin(), log.Lines().end(),
                                     [](const auto& l) { return l.text == "登录失败！"; });
    ASSERT_NE(failed, log.Lines().end());
    ASSERT_NE(failed + 1, log.Lines().end());
    EXPECT_EQ((failed + 1)->text, "Login failed!");
    EXPECT_EQ(failed->level, engine::log::Level::Error);
}

TEST_F(StartUpTest, AUserLoggedInAlreadyIsNotAskedAgain) {
    RecordBridgeCalls();
    SDKCallBack::Instance().IsLogin = true;
    Launch();
    world.AdvanceGame(1);
    EXPECT_TRUE(calls.empty());
    // The node is still in the loaded scene, whereas a gate that waits for a login moves to the
    // persistent scene.
    EXPECT_NE(world.Scene().Find("FirstIn"), nullptr) << "not kept: it has nothing left to do";
}

TEST_F(StartUpTest, LoggingOutOrSwitchingAccountsEndsTheLogin) {
    RecordBridgeCalls();
    Launch();
    // One frame lets the gate start before the reports arrive.
    world.Step();
    struct Case {
        // A pointer to member, so both reports run through the same checks; the float argument is
        // passed as 0 below.
        void (SDKCallBack::*report)(float);
        const char* chinese;
        const char* english;
    };
    for (const Case& c :
         {Case{&SDKCallBack::ReportLoginOut, "登出账号成功！", "Account logout succeeded"},
          Case{&SDKCallBack::ReportSwitchAccount, "切换账号成功！",
               "Account switching succeeded"}}) {
        SCOPED_TRACE(c.english);
        // Set again for each case, since the case before has cleared it.
        SDKCallBack::Instance().IsLogin = true;
        // Drops the start-up lines so that exactly the two lines of this report are counted.
        log.Clear();
        (SDKCallBack::Instance().*c.report)(0);
        world.Step(2);
        EXPECT_FALSE(SDKCallBack::Instance().IsLogin);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, c.chinese);
        EXPECT_EQ(log.Lines()[1].text, c.english);
    }
}

TEST_F(StartUpTest, TheLoginCallbackOutlivesTheGate) {
    RecordBridgeCalls();
    Launch();
    // The gate is gone before the answer comes, yet the success must still lead to the Loader
    // scene.
    world.Scene().DestroyImmediate(*world.Scene().Find("FirstIn"));
    SDKCallBack::Instance().ReportLoginSuccess();
    EXPECT_TRUE(PassesThrough("Loader", 3));
}

}  // namespace

// The connectivity gate: a check per cool-down in unscaled time, the no-connection overlay while
// offline, and the loader scene that waits for it before loading the level scene.

#include "game/monetisation/internet_checker.h"

#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "game/core/loader_manager.h"
#include "game/monetisation/internet_popup_canvas.h"
#include "tests/support/test_world.h"

namespace {

using game::InternetChecker;

// Replaces the real connectivity check with the `online` flag and counts how often it is asked, so
// tests can switch the connection off and on.
class InternetCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The probe holds a pointer to this fixture, so TearDown has to take it out again before
        // the fixture is destroyed.
        InternetChecker::SetProbe([this] {
            ++probes;
            return online;
        });
    }
    void TearDown() override {
        InternetChecker::SetProbe({});
        // The time scale is static, so a test that pauses the game would otherwise hand the pause
        // to the next one.
        engine::Time::SetTimeScale(1);
    }
    void LoadLoaderScene() { ASSERT_EQ(world.Load("Loader"), ""); }
    // The checker belongs to the active scene, so it can be found only while that scene is loaded.
    // The pop-up below lives in the persistent scene and can still be read after the loader has
    // moved on.
    InternetChecker& Checker() {
        return *world.Engine()
                    .ActiveScene()
                    .Find("InternetChecker")
                    ->GetComponent<InternetChecker>();
    }
    game::InternetPopupCanvas& Popup() {
        return *world.Engine()
                    .PersistentScene()
                    .Find("InternetPopup")
                    ->GetComponent<game::InternetPopupCanvas>();
    }

    testing_support::TestWorld world;
    bool online = true;
    int probes = 0;
};

TEST_F(InternetCheckerTest, ChecksWhenCreatedAndAgainEveryCoolDownOfUnscaledTime) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "InternetChecker", "components": [{"type": "InternetChecker"}]}]})");
    EXPECT_EQ(probes, 1) << "a check starts when the checker is created";
    EXPECT_TRUE(Checker().IsInternetAvilable());
    engine::Time::SetTimeScale(0);  // a paused game keeps checking
    // With a cool-down of 5 s after the check at creation, 4.9 s brings nothing, 5.1 s the second
    // check and 10.1 s the third.
    world.AdvanceReal(4.9);
    EXPECT_EQ(probes, 1);
    world.AdvanceReal(0.2);
    EXPECT_EQ(probes, 2);
    world.AdvanceReal(5.0);
    EXPECT_EQ(probes, 3);
}

TEST_F(InternetCheckerTest, TheLoaderWaitsOfflineWithTheOverlayShownAndGoesOnOnceOnline) {
    // Set before loading, because the first check runs as soon as the checker is created.
    online = false;
    LoadLoaderScene();
    world.Step(3);
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_TRUE(world.Engine().PersistentScene().Find("InternetPopup/Overlay")->ActiveSelf());
    // Spans several cool-downs, each ending in a failed check, so the loader has had repeated
    // chances to move on wrongly.
    world.AdvanceReal(20);
    EXPECT_EQ(world.Scene().Name(), "Loader") << "it never gives up, and never goes on offline";

    online = true;
    // Slightly more than one cool-down, so at least one check sees the connection wherever the
    // last one fell. The extra step lets the scene change finish.
    world.AdvanceReal(5.1);
    world.Step();
    EXPECT_EQ(world.Scene().Name(), game::LoaderManager::kSceneName);
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(world.Engine().PersistentScene().Find("InternetPopup/Overlay")->ActiveSelf());
}

TEST_F(InternetCheckerTest, TheLoaderLoadsTheLevelSceneOnTheFirstFrameOnline) {
    // `online` is true by default, so the check at creation succeeds, and a single step is enough
    // to reach the level.
    LoadLoaderScene();
    world.Step();
    EXPECT_EQ(world.Scene().Name(), "Level_Large_Bulldozer_2.9");
    EXPECT_FALSE(Popup().IsShown());
}

struct LogSwitchCase {
    engine::log::Level configured;
    bool outputAfterLoader;
};

class LoaderLogOutput : public InternetCheckerTest,
                        public ::testing::WithParamInterface<LogSwitchCase> {
protected:
    void TearDown() override {
        // The log settings are global. The defaults are put back here before the base class clears
        // the probe and the time scale.
        engine::log::Configure({});
        InternetCheckerTest::TearDown();
    }
};

TEST_P(LoaderLogOutput, IsSwitchedOffUnlessTheRunAskedForDebugLines) {
    world.ExpectError("still seen");
    engine::log::Configure({GetParam().configured, ""});
    // Turned on first, so finding output off afterwards is the loader's doing.
    engine::log::SetEnabled(true);
    LoadLoaderScene();
    EXPECT_EQ(engine::log::IsEnabled(), GetParam().outputAfterLoader);
    // Observers (tests) still see what is written while output is off.
    engine::log::Error("still seen");
    EXPECT_EQ(world.Errors().back(), "still seen");
    engine::log::SetEnabled(false);
}

// Of the three levels tried, only Debug keeps the output on after the loader.
INSTANTIATE_TEST_SUITE_P(Levels, LoaderLogOutput,
                         ::testing::Values(LogSwitchCase{engine::log::Level::Info, false},
                                           LogSwitchCase{engine::log::Level::Warn, false},
                                           LogSwitchCase{engine::log::Level::Debug, true}));

}  // namespace

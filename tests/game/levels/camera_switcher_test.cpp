// Which virtual camera the rig shows: direct switches with their callbacks, the main and
// bulldozer cameras asked for before they exist, timed shows queued one after another, and
// the scene change that forgets them all.

#include "game/levels/camera_switcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

using engine::VirtualCamera;
using game::CameraSwitcher;

// Checks the static CameraSwitcher by its visible effects: which camera is active, what priorities
// the cameras hold and when the callbacks run. Every test gets a fresh world and four virtual
// cameras which SetUp does not hand to the switcher, so the test decides what is registered, set
// or missing. Callbacks made by Note write a name and a time into the log; a test advances game
// time and compares the log with the blend and hold times added up.
class CameraSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The times expected in the logs build on this half second; a test that sets another blend
        // gets other callback times.
        world.Engine().GetService<engine::CameraBrain>().SetDefaultBlend(0.5f);
        main = Make("Main");
        bulldozer = Make("Bulldozer");
        a = Make("A");
        b = Make("B");
    }
    VirtualCamera* Make(const std::string& name) {
        return world.Scene().CreateNode(name)->AddComponent<VirtualCamera>();
    }
    // Records what happened and when, in game seconds from the test's start.
    std::function<void()> Note(std::string what) {
        // Copies the text but keeps a pointer to the fixture, so the callback may run only while
        // the fixture lives. Adding 0.5 before the cast rounds to the nearest tenth: 1.5 seconds
        // gives "@15", and 0.7999 gives "@8" where truncating would give "@7".
        return [this, what] {
            log.push_back(
                what + "@" +
                std::to_string(static_cast<int>((engine::Time::GameTime() - start) * 10 + 0.5)));
        };
    }
    testing_support::TestWorld world;
    // Members are initialised in declaration order, so the clock is read once the world above it
    // exists.
    double start = engine::Time::GameTime();
    VirtualCamera* main = nullptr;
    VirtualCamera* bulldozer = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    std::vector<std::string> log;  // "event@tenths of a second"
};

TEST_F(CameraSwitcherTest, TheActiveCameraTakesPriority15AndTheRegisteredOnes0) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::Register(a);
    CameraSwitcher::SwitchCamera(a);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(a));
    EXPECT_EQ(a->Priority(), 15);
    EXPECT_EQ(main->Priority(), 0);
    CameraSwitcher::SwitchCamera(b);  // never registered: still shown
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(b));
    EXPECT_EQ(b->Priority(), 15);
    EXPECT_EQ(a->Priority(), 0);
    world.Step(2);
    EXPECT_EQ(world.Engine().GetService<engine::CameraBrain>().ActiveCamera(), b);
}

TEST_F(CameraSwitcherTest, ASwitchCallsBackOneBlendTimeLater) {
    // Replaces SetUp's blend, so the callback is due at 0.8: nothing is logged at 0.7, and by 0.9
    // the log holds it.
    world.Engine().GetService<engine::CameraBrain>().SetDefaultBlend(0.8f);
    CameraSwitcher::SwitchCamera(a, Note("arrived"));
    world.AdvanceGame(0.7);
    EXPECT_TRUE(log.empty());
    world.AdvanceGame(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"arrived@8"}));
}

TEST_F(CameraSwitcherTest, ASwitchAskedForEarlyHappensWhenItsCameraIsSet) {
    CameraSwitcher::SwitchToBulldozerCam();
    CameraSwitcher::SetMainCamera(main);
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main)) << "main was not asked for";
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(bulldozer));
}

TEST_F(CameraSwitcherTest, AMainSwitchBeforeTheMainCameraKeepsItsCallback) {
    CameraSwitcher::SwitchToMain(Note("reward"));
    // The blend starts when the camera is set, not when it was asked for: 1.0 waiting plus 0.5
    // blending gives "reward@15".
    world.AdvanceGame(1.0);
    CameraSwitcher::SetMainCamera(main);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(main));
    world.AdvanceGame(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"reward@15"}));
}

TEST_F(CameraSwitcherTest, TheLatestRequestWins) {
    CameraSwitcher::SwitchToMain();
    CameraSwitcher::SwitchToBulldozerCam();
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(bulldozer));
}

TEST_F(CameraSwitcherTest, QueuedShowsChainAndReturnToMain) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SwitchToMain();
    // A show is a blend and then its hold, with enter called between them and exit after. Here a
    // enters at 0.5 and leaves at 1.5, then b blends from there, enters at 2.0 and leaves at 3.0.
    CameraSwitcher::SwitchCameraForSeconds(a, 1, Note("exitA"), Note("enterA"), true);
    CameraSwitcher::SwitchCameraForSeconds(b, 1, Note("exitB"), Note("enterB"), true);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(a));
    world.AdvanceGame(1.6);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(b)) << "straight on, not back to main between";
    world.AdvanceGame(1.5);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(main));
    EXPECT_EQ(log, (std::vector<std::string>{"enterA@5", "exitA@15", "enterB@20", "exitB@30"}));
}

TEST_F(CameraSwitcherTest, AMainSwitchDuringTheQueueWaitsForItsEnd) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SwitchCameraForSeconds(a, 1, {}, {}, true);
    CameraSwitcher::SwitchCameraForSeconds(b, 1, {}, {}, false);
    world.AdvanceGame(0.2);
    // Asked for at 0.2, a direct switch would call back at 0.7. The two shows of 1.5 seconds hold
    // it until 3.0 instead.
    CameraSwitcher::SwitchToMain(Note("back"));
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(a)) << "the queue keeps the camera";
    world.AdvanceGame(3.5);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(b)) << "the last item decides: no return";
    EXPECT_EQ(log, (std::vector<std::string>{"back@30"})) << "delivered at the queue's end";
}

TEST_F(CameraSwitcherTest, AQueuedCameraDestroyedBeforeItsTurnIsSkippedButCallsBack) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SwitchCameraForSeconds(a, 1, Note("exitA"), Note("enterA"), true);
    CameraSwitcher::SwitchCameraForSeconds(b, 1, Note("exitB"), Note("enterB"), true);
    // b dies while a is still on screen. Its turn then takes no blend and no hold, so both its
    // callbacks share a's exit time, 1.5.
    world.Scene().Destroy(b->GetNode());
    world.AdvanceGame(2.0);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(main));
    EXPECT_EQ(log, (std::vector<std::string>{"enterA@5", "exitA@15", "enterB@15", "exitB@15"}));
}

TEST_F(CameraSwitcherTest, ClearForgetsCamerasRequestsQueueAndCallbacks) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SwitchCamera(a, Note("late"));
    CameraSwitcher::SwitchCameraForSeconds(b, 1, Note("exitB"), Note("enterB"), true);
    CameraSwitcher::SwitchToBulldozerCam();
    CameraSwitcher::Clear();
    EXPECT_FALSE(CameraSwitcher::IsQueueProcessing());
    world.AdvanceGame(2.0);
    EXPECT_TRUE(log.empty()) << "nothing calls back into the scene that went";
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(bulldozer)) << "the request went with the scene";
    CameraSwitcher::SwitchToMain();
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main)) << "main is no longer known";
}

TEST_F(CameraSwitcherTest, ADestroyedCameraIsDroppedAndNeverSwitchedTo) {
    CameraSwitcher::SetMainCamera(main);
    world.Scene().Destroy(main->GetNode());
    world.Step();
    // The request for main finds no living camera and stays open, even past the direct switch to
    // a, until the next main camera is set.
    CameraSwitcher::SwitchToMain();
    CameraSwitcher::SwitchCamera(a);  // prunes the dead one
    VirtualCamera* next = Make("NextMain");
    CameraSwitcher::SetMainCamera(next);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(next));
}

TEST_F(CameraSwitcherTest, RegisteringTwiceNeedsOneUnregister) {
    CameraSwitcher::Register(a);
    CameraSwitcher::Register(a);
    CameraSwitcher::Unregister(a);
    // Seven is neither the active 15 nor the resting 0, so it reveals a write by the switcher. A
    // duplicate left by the second Register would be lowered to 0 by the switch to b.
    a->SetPriority(7);
    CameraSwitcher::SwitchCamera(b);
    EXPECT_EQ(a->Priority(), 7) << "no longer the switcher's to lower";
}

}  // namespace

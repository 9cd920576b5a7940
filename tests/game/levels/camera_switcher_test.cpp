// The camera switches the level loader makes: to the main or the bulldozer camera, remembered
// until the camera is known, and forgotten with the scene.

#include "game/levels/camera_switcher.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

using game::CameraSwitcher;

class CameraSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraSwitcher::Clear();
        main = world.Scene().CreateNode("Main");
        bulldozer = world.Scene().CreateNode("Bulldozer");
    }
    testing_support::TestWorld world;
    engine::Node* main = nullptr;
    engine::Node* bulldozer = nullptr;
};

TEST_F(CameraSwitcherTest, SwitchesToAKnownCameraAtOnce) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    CameraSwitcher::SwitchToBulldozerCam();
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(bulldozer));
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main));
    CameraSwitcher::SwitchToMain();
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(main));
}

TEST_F(CameraSwitcherTest, ASwitchAskedForEarlyHappensWhenItsCameraIsSet) {
    CameraSwitcher::SwitchToBulldozerCam();
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(bulldozer));
    CameraSwitcher::SetMainCamera(main);
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main)) << "main was not asked for";
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(bulldozer));
}

TEST_F(CameraSwitcherTest, TheLatestRequestWins) {
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    CameraSwitcher::SwitchToMain();  // main is not known yet: remembered
    CameraSwitcher::SwitchToBulldozerCam();
    CameraSwitcher::SetMainCamera(main);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(bulldozer)) << "the older request was dropped";
}

TEST_F(CameraSwitcherTest, ClearForgetsTheScenesCamerasAndRequests) {
    CameraSwitcher::SetMainCamera(main);
    CameraSwitcher::SwitchToMain();
    CameraSwitcher::SwitchToBulldozerCam();
    CameraSwitcher::Clear();
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main));
    CameraSwitcher::SetBulldozerCamera(bulldozer);
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(bulldozer)) << "the request went with the scene";
    CameraSwitcher::SwitchToMain();
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(main)) << "main is no longer known";
}

TEST_F(CameraSwitcherTest, ADestroyedCameraIsNoLongerSwitchedTo) {
    CameraSwitcher::SetMainCamera(main);
    world.Scene().Destroy(*main);
    world.Step();
    CameraSwitcher::SwitchToMain();
    engine::Node* next = world.Scene().CreateNode("NextMain");
    CameraSwitcher::SetMainCamera(next);
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(next));
}

}  // namespace

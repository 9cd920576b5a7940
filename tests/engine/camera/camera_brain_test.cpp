// The virtual-camera rig: priorities, blends, follow and look-at targets.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine;

// A main camera with a 1 s linear blend, and two virtual cameras 10 m apart.
constexpr const char* kRig = R"({"name": "t", "nodes": [
    {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "CameraBlendSettings", "_defaultBlend": 1, "_blendEase": "Linear"}]},
    {"name": "A", "position": [0, 5, 0], "components": [
        {"type": "VirtualCamera", "_priority": 10, "_fieldOfView": 40}]},
    {"name": "B", "position": [10, 5, 0], "rotation": [0, 90, 0], "components": [
        {"type": "VirtualCamera", "_priority": 5, "_fieldOfView": 60}]},
    {"name": "Player", "position": [3, 0, 3]}]})";

class CameraRigTest : public ::testing::Test {
protected:
    // No step is run here, so the brain first picks a camera during a test's own first Step.
    // Changes a test makes before that belong to the initial choice, which is a cut and not a
    // blend.
    void SetUp() override {
        world.LoadText(kRig);
        a = Cam("A");
        b = Cam("B");
        brain = &world.Engine().GetService<CameraBrain>();
    }
    VirtualCamera* Cam(const char* name) {
        return world.Scene().Find(name)->GetComponent<VirtualCamera>();
    }
    // Where the main camera's node is, which the brain moves. The virtual cameras' own nodes can
    // be somewhere else during a blend.
    Vec3 Shown() const { return Camera::Main()->GetNode().Position(); }

    testing_support::TestWorld world;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityCameraIsShownAtOnceAtTheStart) {
    world.Step();
    EXPECT_EQ(brain->ActiveCamera(), a);
    EXPECT_TRUE(a->IsLive());
    EXPECT_FALSE(b->IsLive());
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    EXPECT_EQ(Shown(), (Vec3{0, 5, 0}));
    EXPECT_EQ(Camera::Main()->FieldOfView(), 40);
}

TEST_F(CameraRigTest, RaisingAPriorityBlendsToThatCameraOverTheDefaultBlend) {
    world.Step();
    b->SetPriority(20);
    world.Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveCamera(), b);
    // The step that notices the new priority only starts the blend. Progress is still 0 and the
    // view has not moved, although b already counts as the active camera.
    EXPECT_EQ(brain->BlendProgress(), 0);
    EXPECT_EQ(Shown(), (Vec3{0, 5, 0})) << "a blend starts from what was shown";
    // With a linear ease, half of the 1 s blend is half of everything: x from 0 to 10 gives 5, the
    // field of view from 40 to 60 gives 50, and the turn from 0 to 90 degrees gives 45.
    world.AdvanceGame(0.5);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 0.01f);
    EXPECT_TRUE(NearlyEqual(Shown(), {5, 5, 0}, 0.05f)) << "midway";
    EXPECT_NEAR(Camera::Main()->FieldOfView(), 50, 0.5f);
    EXPECT_NEAR(Camera::Main()->GetNode().EulerAngles().y, 45, 1);
    world.AdvanceGame(0.55);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->BlendProgress(), 1);
    EXPECT_EQ(Shown(), (Vec3{10, 5, 0}));
}

TEST_F(CameraRigTest, DisablingTheShownCameraBlendsBackFromWhereTheViewIs) {
    world.Step();
    b->SetPriority(20);
    world.AdvanceGame(0.5);
    b->SetEnabled(false);  // halfway there
    world.Step();
    EXPECT_EQ(brain->ActiveCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    // The blend back starts from the halfway view, not from b. At 10 m a second one frame is about
    // 0.17 m, which the tolerance of 0.2 allows for.
    EXPECT_TRUE(NearlyEqual(Shown(), {5, 5, 0}, 0.2f)) << "no jump";
    world.AdvanceGame(1.1);
    EXPECT_EQ(Shown(), (Vec3{0, 5, 0}));
}

TEST_F(CameraRigTest, ADestroyedCameraIsLeftWithoutAJump) {
    world.Step();
    b->SetPriority(20);
    world.AdvanceGame(1);
    // Taken while the camera still exists, because the plain pointer b must not be used after the
    // node is destroyed.
    Weak<VirtualCamera> gone(b);
    world.Scene().Destroy(b->GetNode());
    world.Step(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(brain->ActiveCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    // The position of the destroyed camera can no longer be asked for, so the blend has to start
    // from the last view shown. The 0.5 m leaves room for the few frames of movement around the
    // switch.
    EXPECT_TRUE(NearlyEqual(Shown(), {10, 5, 0}, 0.5f));
}

TEST_F(CameraRigTest, AmongEqualPrioritiesTheOneRaisedOrEnabledLastWins) {
    // b rises from 5 to equal a's 10, and wins by being the later one.
    b->SetPriority(10);
    world.Step();
    EXPECT_EQ(brain->ActiveCamera(), b);
    // Setting the value it already has still counts as being raised last, so a takes over without
    // a higher number.
    a->SetPriority(10);
    world.Step();
    EXPECT_EQ(brain->ActiveCamera(), a);
    // Switching off and on again with no step between makes b the latest once more, at an
    // unchanged priority.
    b->SetEnabled(false);
    b->SetEnabled(true);
    world.Step();
    EXPECT_EQ(brain->ActiveCamera(), b);
}

TEST_F(CameraRigTest, FollowKeepsTheOffsetAndLookAtAimsAtTheTarget) {
    Node& player = *world.Scene().Find("Player");
    a->SetFollow(&player);
    a->SetLookAt(&player);
    a->SetFollowOffset({0, 6, -8});
    world.Step();
    // The offset is added along the world axes: (3, 0, 3) plus (0, 6, -8) is (3, 6, -5).
    EXPECT_TRUE(NearlyEqual(Shown(), {3, 6, -5}));
    tween::Move(player, {13, 0, 3}, 1).SetEase(tween::Ease::Linear);
    world.AdvanceGame(0.5);
    // Halfway through the tween the player is at x = 8, and so is the camera. Following one frame
    // late would leave it about 0.17 m behind, far outside this tolerance, so the tweens must have
    // moved the target before the camera is placed.
    EXPECT_TRUE(NearlyEqual(Shown(), {8, 6, -5}, 1e-3f)) << "follows a tween in the same frame";
    const Vec3 toPlayer = Normalize(player.Position() - Shown());
    EXPECT_TRUE(NearlyEqual(Camera::Main()->GetNode().Forward(), toPlayer, 1e-4f));
}

// A camera that stays put aims along the same line frame after frame until the target or the
// camera itself moves; each of those moves turns it again.
TEST_F(CameraRigTest, AStillCameraAimsAgainWhenItsTargetOrItselfMoves) {
    Node& player = *world.Scene().Find("Player");
    a->SetLookAt(&player);
    // Places are repeated to cover frames in which nothing moved, and the last one returns to the
    // first, so an aim remembered from earlier has to be dropped whenever the target moves.
    const Vec3 placesOfPlayer[] = {{3, 0, 3}, {3, 0, 3}, {-4, 1, 6}, {-4, 1, 6}, {3, 0, 3}};
    for (const Vec3 place : placesOfPlayer) {
        player.SetPosition(place);
        world.Step();
        EXPECT_TRUE(NearlyEqual(Camera::Main()->GetNode().Forward(),
                                Normalize(place - Vec3{0, 5, 0}), 1e-4f));
    }
    // Now the target stays and the camera moves, which has to refresh the aim just as well.
    a->GetNode().SetPosition({2, 9, -1});
    world.Step();
    EXPECT_TRUE(NearlyEqual(Camera::Main()->GetNode().Forward(),
                            Normalize(Vec3{3, 0, 3} - Vec3{2, 9, -1}), 1e-4f));
}

TEST_F(CameraRigTest, ATargetSpaceOffsetTurnsWithTheTargetAndDampingEasesBehind) {
    // This text has no Camera of its own, so the view is still the rig's main camera, and priority
    // 30 puts Chase above A's 10. The turn of 90 degrees carries the offset (0, 2, -5) to (-5, 2,
    // 0).
    world.LoadText(R"({"name": "t2", "nodes": [
        {"name": "Car", "rotation": [0, 90, 0]},
        {"name": "Chase", "components": [{"type": "VirtualCamera", "_priority": 30,
            "_follow": "Car", "_offsetSpace": "Target", "_followOffset": [0, 2, -5],
            "_damping": 0.5}]}]})");
    world.Step();
    EXPECT_TRUE(NearlyEqual(Shown(), {-5, 2, 0}, 1e-4f)) << "behind the car, which faces +x";
    world.Scene().Find("Car")->SetPosition({10, 0, 0});
    world.Step();
    // With the car at x = 10 the camera is due at x = 5. One damped frame must move it off -5 but
    // not past 0, and five seconds bring it to within a centimetre.
    EXPECT_LT(Shown().x, 0) << "eases after the car";
    EXPECT_GT(Shown().x, -5);
    world.AdvanceGame(5);
    EXPECT_NEAR(Shown().x, 5, 0.01f);
}

TEST_F(CameraRigTest, ABlendTimeOfZeroCuts) {
    world.Step();
    brain->SetDefaultBlend(0);
    b->SetPriority(20);
    world.Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), (Vec3{10, 5, 0}));
}

// How a switcher of cameras uses the rig: the active camera at 15 and the others at 0, a
// callback one default blend time after the switch, dead cameras recognised.
TEST_F(CameraRigTest, ASwitcherCanRaiseACameraAndHearWhenItHasArrived) {
    world.Step();
    Weak<VirtualCamera> target(b);
    bool arrived = false;
    float progressOnArrival = 0;
    // b goes to 15 and a drops to 0. The comparison goes through the weak handle, which gives null
    // for a destroyed camera and would then match neither.
    for (VirtualCamera* c : {a, b}) c->SetPriority(c == target.Get() ? 15 : 0);
    // The callback writes to locals by reference, so it has to run before the test returns: it is
    // due at 1 s, between the checks at 0.9 and 1.1 s.
    tween::DelayedCall(brain->DefaultBlend(), [&] {
        arrived = true;
        progressOnArrival = brain->BlendProgress();
    });
    world.AdvanceGame(0.9);
    EXPECT_FALSE(arrived);
    world.AdvanceGame(0.2);
    EXPECT_TRUE(arrived);
    // The blend starts on the step after the priorities change, so it can be a frame short of done
    // when the delay runs out. The check therefore asks for nearly 1.
    EXPECT_GT(progressOnArrival, 0.95f);
    EXPECT_TRUE(target.Get() && target->IsLive());
}

TEST(CameraSample, TheSampleShowsTheCameraFollowingItsRunner) {
    testing_support::TestWorld world;
    ASSERT_EQ(world.Load("cameras"), "");
    world.Step();
    CameraBrain& brain = world.Engine().GetService<CameraBrain>();
    ASSERT_NE(brain.ActiveCamera(), nullptr);
    EXPECT_EQ(brain.ActiveCamera()->GetNode().Name(), "FollowCam");
    // Taken after the first step, so that the initial cut to the follow camera is not mistaken for
    // following.
    const Vec3 start = Camera::Main()->GetNode().Position();
    world.AdvanceGame(1);
    EXPECT_GT(Distance(Camera::Main()->GetNode().Position(), start), 1) << "it follows the runner";
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

}  // namespace

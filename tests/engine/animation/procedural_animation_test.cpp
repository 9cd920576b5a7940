// The procedural character animation reacts to "IsRun", "HaveCargo" and "HaveCart" (on the
// animation sample's builder).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/procedural_animation.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine;

// The turn about the local x axis, in degrees: positive tips a body forwards and swings a
// hanging limb backwards.
float Pitch(const Node& limb) {
    const Vec3 down = limb.LocalRotation() * Vec3{0, -1, 0};
    return std::atan2(-down.z, -down.y) * kRad2Deg;
}

struct Range {
    float low = 1e9f, high = -1e9f;
    void Add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

class ProceduralAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(world.Load("animation"), "");
        builder = world.Scene().Find("Builder");
        animator = builder->GetComponent<Animator>();
    }
    Node& Part(const char* path) { return *builder->Find(path); }
    testing_support::TestWorld world;
    Node* builder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ProceduralAnimationTest, RunningWithALoadSwingsLegsBobsAndHoldsTheArmsUp) {
    world.AdvanceGame(1);  // the poses blend in
    Range leftLeg, rightLeg, bodyHeight, leftArm;
    for (int i = 0; i < 36; ++i) {  // one step cycle
        world.Step();
        leftLeg.Add(Pitch(Part("LeftLeg")));
        rightLeg.Add(Pitch(Part("RightLeg")));
        bodyHeight.Add(Part("Body").LocalPosition().y);
        leftArm.Add(Pitch(Part("Body/LeftArm")));
    }
    EXPECT_NEAR(leftLeg.low, -30, 1.5f);
    EXPECT_NEAR(leftLeg.high, 30, 1.5f);
    EXPECT_NEAR(rightLeg.high, 30, 1.5f);
    EXPECT_NEAR(bodyHeight.low, 1.1f, 0.005f);
    EXPECT_NEAR(bodyHeight.high, 1.16f, 0.005f);
    EXPECT_NEAR(leftArm.low, -60, 1) << "raised to hold the load, without swinging";
    EXPECT_NEAR(leftArm.high, -60, 1);
    // The legs swing with the clip: left forward when the left footfall comes (clip start).
    world.Scene().Find("Builder")->GetComponent<Animator>()->Play("Run");
    world.Step();
    EXPECT_LT(Pitch(Part("LeftLeg")), 0);
}

TEST_F(ProceduralAnimationTest, TheCartHandleWinsOverTheLoadAndStandingStillRestsTheLimbs) {
    animator->SetBool("HaveCart", true);
    world.AdvanceGame(1);
    EXPECT_NEAR(Pitch(Part("Body/RightArm")), -80, 1);
    EXPECT_NEAR(Pitch(Part("Body")), 18, 1) << "leaning forwards: running plus pushing";

    animator->SetBool("IsRun", false);
    animator->SetBool("HaveCargo", false);
    animator->SetBool("HaveCart", false);
    world.AdvanceGame(1.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(Pitch(Part("LeftLeg")), 0, 0.5f);
    EXPECT_NEAR(Pitch(Part("Body/LeftArm")), 0, 0.5f);
    EXPECT_NEAR(Part("Body").LocalPosition().y, 1.1f, 0.02f) << "only the idle breath";
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

}  // namespace

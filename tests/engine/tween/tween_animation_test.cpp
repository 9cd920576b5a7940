// Tweens set up in level data, and the tween sample scene.

#include <gtest/gtest.h>

#include "engine/tween/tween_animation.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using namespace engine;

class TweenAnimationTest : public ::testing::Test, public tween_test::TweenFixture {};

TEST_F(TweenAnimationTest, PlaysWhenActiveAndPutsTheTargetBackWhenHidden) {
    // The relative target is 1 + 0.5 = 1.5, reached in 0.5 s and then played back.
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Mark", "position": [0, 1, 0], "components": [
            {"type": "TweenAnimation", "_kind": "LocalMove", "_to": [0, 0.5, 0],
             "_relative": true, "_duration": 0.5, "_ease": "Linear", "_loops": -1,
             "_loopType": "Yoyo"}]}]})");
    Node& mark = *world.Scene().Find("Mark");
    Advance(0.25);
    EXPECT_NEAR(mark.LocalPosition().y, 1.25f, 2e-3);
    // At 0.75 s the height is 1.25 again, this time on the way down.
    Advance(0.5);
    EXPECT_NEAR(mark.LocalPosition().y, 1.25f, 2e-3) << "on its way back";
    // Hiding happens in mid-move, so the exact 1 shows that the start was restored. The relative
    // move depends on this: replaying from 1.25 would shift the whole path upwards.
    mark.SetActive(false);
    EXPECT_EQ(mark.LocalPosition().y, 1);
    Advance(1);
    EXPECT_EQ(mark.LocalPosition().y, 1);
    mark.SetActive(true);
    Advance(0.25);
    EXPECT_NEAR(mark.LocalPosition().y, 1.25f, 2e-3) << "replayed from the same start";
}

TEST_F(TweenAnimationTest, AMaterialKindWithoutARendererSaysWhere) {
    // Has to come before loading, because the error is logged during the load. The message must
    // name both the node and the component it lacks, so that a level's author can find the
    // mistake.
    world.ExpectErrors();
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Empty", "components": [{"type": "TweenAnimation", "_kind": "Fade"}]}]})");
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("'Empty'"), std::string::npos) << world.Errors()[0];
    EXPECT_NE(world.Errors()[0].find("MeshRenderer"), std::string::npos);
}

TEST_F(TweenAnimationTest, TheSampleSceneAnimatesEveryKindItShows) {
    ASSERT_EQ(world.Load("tweens"), "");
    Scene& scene = world.Scene();
    // The seeds lie outside the expected range or at its far end, so the first samples replace
    // them.
    float markLow = 1e9f, markHigh = -1e9f, alphaLow = 1;
    // Extremes are gathered at each step, since a looping tween's value at the end says little
    // about its range.
    for (int i = 0; i < 120; ++i) {
        world.Step();
        markLow = std::min(markLow, scene.Find("Mark")->LocalPosition().y);
        markHigh = std::max(markHigh, scene.Find("Mark")->LocalPosition().y);
        alphaLow = std::min(
            alphaLow,
            scene.Find("Placeholder")->GetComponent<MeshRenderer>()->GetMaterial().BaseColor().a);
    }
    EXPECT_NEAR(markLow, 1, 0.01f);
    EXPECT_NEAR(markHigh, 1.5f, 0.01f);
    EXPECT_NEAR(alphaLow, 0.1f, 0.01f);
    // Counts the tweens still alive after 120 steps, so one that ended early would show up here.
    EXPECT_EQ(tween::TweenManager::Current().AliveCount(), 7u);
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

}  // namespace

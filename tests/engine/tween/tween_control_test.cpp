// Ending tweens (kill, complete, by target, with a destroyed target), pausing, restarting, clocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using namespace engine;
using namespace engine::tween;

// The log holds the complete and kill callbacks of every tween passed through Logged, in the order
// they fire, so one comparison with it checks both which callbacks ran and their order.
class TweenControl : public ::testing::Test, public tween_test::TweenFixture {
protected:
    std::vector<std::string> log;
    // Hooks both callbacks and hands the tween back, so a call can sit inside a larger chain such
    // as Sequence::Append. The name is captured by value because the callbacks run long after the
    // argument is gone.
    Tween Logged(Tween t, const std::string& name) {
        return t.OnComplete([this, name] { log.push_back(name + ":complete"); })
            .OnKill([this, name] { log.push_back(name + ":kill"); });
    }
};

TEST_F(TweenControl, KillLeavesTheValueWhereItIsAndCallsOnlyOnKill) {
    Node& node = MakeNode("Node");
    // Linear easing makes the value at the kill easy to predict: half of 1 s towards 10 is 5.
    Tween t = Logged(LocalMoveX(node, 10, 1).SetEase(Ease::Linear), "t");
    Advance(0.5);
    t.Kill();
    EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3);
    EXPECT_FALSE(t.IsActive());
    Advance(1);
    EXPECT_NEAR(node.LocalPosition().x, 5, 1e-3) << "a killed tween writes nothing more";
    EXPECT_EQ(log, (std::vector<std::string>{"t:kill"}));
    t.Kill();  // a dead handle does nothing
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenControl, KillWithCompletionJumpsToTheEndAndCallsOnCompleteFirst) {
    Node& node = MakeNode("Node");
    Tween t = Logged(LocalMoveX(node, 10, 1), "t");
    Advance(0.2);
    // Passing true completes first and kills second. The end value is written exactly, hence
    // EXPECT_EQ with no tolerance, although only 0.2 s have been played.
    t.Kill(true);
    EXPECT_EQ(node.LocalPosition().x, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"t:complete", "t:kill"}));
}

TEST_F(TweenControl, KillByTargetEndsEveryTweenOfThatTargetOnly) {
    Node& a = MakeNode("A");
    Node& b = MakeNode("B");
    Logged(LocalMoveX(a, 10, 1), "a-move");
    Logged(Scale(a, 2, 1).SetLoops(-1, LoopType::Yoyo), "a-scale");
    Logged(LocalMoveX(b, 10, 1), "b-move");
    Advance(0.5);
    EXPECT_TRUE(IsTweening(a));
    // The count includes the endless scale tween, although that one is killed without completing:
    // one move plus one scale gives 2.
    EXPECT_EQ(Kill(a, true), 2);
    EXPECT_FALSE(IsTweening(a));
    EXPECT_TRUE(IsTweening(b));
    EXPECT_EQ(a.LocalPosition().x, 10);
    // A tween looping forever has no end to complete to: it is only killed.
    EXPECT_EQ(log, (std::vector<std::string>{"a-move:complete", "a-move:kill", "a-scale:kill"}));
    // B has now played 0.5 + 1 = 1.5 s of its 1 s move, so reaching 10 shows that killing A's
    // tweens left it running.
    Advance(1);
    EXPECT_EQ(b.LocalPosition().x, 10);
}

TEST_F(TweenControl, MaterialsOfOneRendererAreKilledOneByOneOrAllTogether) {
    MeshRenderer& roof = MakeRenderer("Roof", 3);
    for (std::size_t i = 0; i < 3; ++i) Fade(roof, i, 0, 1);
    Advance(0.1);
    // The second argument selects one material, so this ends a single fade; the call without it
    // then finds the two that are left.
    EXPECT_EQ(Kill(roof, 1), 1);
    EXPECT_EQ(Kill(roof), 2);
    EXPECT_EQ(Alive(), 0u);
}

TEST_F(TweenControl, ADestroyedTargetEndsItsTweensQuietly) {
    Node& doomed = MakeNode("Doomed");
    Node& other = MakeNode("Other");
    Logged(LocalMoveX(doomed, 10, 1), "doomed");
    Logged(PunchScale(doomed, {1, 1, 1}, 1), "punch");
    Sequence s = NewSequence();
    // The first step moves the node that is about to die and the second a node that survives. At
    // 0.2 s the first step is still playing, so the sequence loses its target in the middle of a
    // step.
    s.Append(LocalMoveX(doomed, 5, 0.5f)).Append(Logged(LocalMoveX(other, 5, 0.5f), "other"));
    Advance(0.2);
    world.Scene().Destroy(doomed);
    Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"other:complete", "other:kill"}))
        << "no callbacks for the destroyed node's tweens; the sequence carries on without it";
    EXPECT_EQ(other.LocalPosition().x, 5);
    EXPECT_EQ(Alive(), 0u);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // errors that were logged.
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

TEST_F(TweenControl, ATweenBoundToAnObjectEndsWithIt) {
    Node& owner = MakeNode("Owner");
    float value = 0;
    auto* renderer = owner.AddComponent<MeshRenderer>();
    // The setter writes a local float, so the renderer serves only as the target whose lifetime
    // bounds the tween.
    To(
        *renderer, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .OnComplete([] { FAIL() << "no callback once the target is gone"; });
    DelayedCall(0.5f, [] { FAIL() << "linked call after its owner died"; }).SetLink(*renderer);
    Advance(0.25);
    world.Scene().Destroy(*renderer);
    world.Step();  // destruction takes effect at the end of the frame
    // Read after the step, because the tween may still write during the frame in which its target
    // is destroyed. From here on the value must not change.
    const float reached = value;
    Advance(1);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(Alive(), 0u);
}

TEST_F(TweenControl, GameTimeTweensFollowTheTimeScaleAndRealTimeOnesDoNot) {
    Node& game = MakeNode("Game");
    Node& real = MakeNode("Real");
    LocalMoveX(game, 1, 1).SetEase(Ease::Linear);
    LocalMoveX(real, 1, 1).SetEase(Ease::Linear).SetRealTime();
    // Half a real second at scale 0.5 is 0.25 s of game time, so the two nodes drift apart: 0.25
    // against 0.5.
    Time::SetTimeScale(0.5f);
    world.AdvanceReal(0.5);
    EXPECT_NEAR(game.LocalPosition().x, 0.25f, 2e-3);
    EXPECT_NEAR(real.LocalPosition().x, 0.5f, 2e-3);
    Time::SetTimeScale(0);
    world.AdvanceReal(0.5);
    EXPECT_NEAR(game.LocalPosition().x, 0.25f, 2e-3) << "paused game time holds it";
    EXPECT_EQ(real.LocalPosition().x, 1);
    // The scale is set through a static call, so the test puts the normal speed back when it is
    // done.
    Time::SetTimeScale(1);
}

TEST_F(TweenControl, PauseHoldsAndPlayResumesWhereItStopped) {
    Node& node = MakeNode("Node");
    int pauses = 0;
    Tween t = LocalMoveX(node, 1, 1).SetEase(Ease::Linear).OnPause([&] { ++pauses; });
    Advance(0.25);
    t.Pause();
    // Pausing a tween that is already paused does nothing, so OnPause is not called a second time.
    t.Pause();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(t.IsPaused());
    Advance(1);
    EXPECT_NEAR(node.LocalPosition().x, 0.25f, 2e-3);
    t.Play();
    // The second spent paused does not count: 0.25 s before it and 0.5 s after it give 0.75.
    Advance(0.5);
    EXPECT_NEAR(node.LocalPosition().x, 0.75f, 2e-3);
}

TEST_F(TweenControl, RestartGoesBackToTheStartValues) {
    Node& node = MakeNode("Node", {2, 0, 0});
    Tween t = LocalMoveX(node, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    // Half of this second goes to the delay and half to the move, so x is 2 + (4 - 2) * 0.5 = 3.
    Advance(1);
    EXPECT_NEAR(node.LocalPosition().x, 3, 2e-3);
    t.Restart();
    EXPECT_EQ(node.LocalPosition().x, 2) << "at once, not at the next frame";
    Advance(0.5);
    EXPECT_NEAR(node.LocalPosition().x, 2, 2e-3) << "the delay runs again";
    Advance(1);
    EXPECT_EQ(node.LocalPosition().x, 4);
}

TEST_F(TweenControl, WithoutAutoKillAFinishedTweenStaysAndCanBeReplayed) {
    Node& node = MakeNode("Node");
    int completions = 0;
    // With auto-kill off the handle outlives the end of the tween. It then reports active and
    // complete but not playing, and OnComplete fires again for each replay.
    Tween t = Scale(node, 2, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Advance(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(node.LocalScale().x, 1);
    Advance(1);
    EXPECT_EQ(node.LocalScale().x, 2);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenControl, CompleteOfAnEndlessTweenChangesNothing) {
    Node& node = MakeNode("Node");
    Tween t = LocalMoveY(node, 1, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Advance(0.5);
    // Endless loops leave no final value to jump to, so the call must neither move the node nor
    // stop the tween.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(node.LocalPosition().y, 0.5f, 2e-3);
}

TEST_F(TweenControl, CallbacksMayEndOrMakeTweensWhileTheClockRuns) {
    Node& node = MakeNode("Node");
    Tween second;
    LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = LocalMoveX(node, 0, 0.5f).SetEase(Ease::Linear);
        Kill(node);  // kills the one just made; the finishing one is already ending
    });
    // Both moves last 0.5 s and share one target, so the Kill in the first callback can reach this
    // tween too. The test therefore asserts only that both handles end up dead, not that this
    // callback ran.
    Tween chained = LocalMoveY(node, 1, 0.5f).OnComplete([&] { Kill(node); });
    Advance(1);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(chained.IsActive());
    // The tween made in the callback would have brought x back to 0 by now; x staying at 1 shows
    // it was killed before it wrote anything.
    EXPECT_EQ(node.LocalPosition().x, 1);
    EXPECT_EQ(Alive(), 0u);
}

TEST_F(TweenControl, FinishedTweensReturnTheirRecordsToThePool) {
    Node& node = MakeNode("Node");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) PunchScale(node, {0.1f, 0.1f, 0.1f}, 0.1f);
        Advance(0.2);
        EXPECT_EQ(Alive(), 0u);
    }
    // 300 live records need three chunks, 3 * 128 = 384. Without reuse the three rounds would take
    // 900 records, or eight chunks (1024).
    EXPECT_EQ(TweenManager::Current().PoolSize(), 384u) << "300 records, in chunks of 128";
}

}  // namespace

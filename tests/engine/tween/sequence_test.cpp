// Sequences: placement of children, callbacks in order, ease over the whole timeline, loops,
// pause and restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using namespace engine;
using namespace engine::tween;

// The tween fixture is a base class, so it is ready when the node member is created through
// MakeNode.
class SequenceTest : public ::testing::Test, public tween_test::TweenFixture {
protected:
    std::vector<std::string> log;
    // The text is captured by copy because the callback runs long after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    Node& node = MakeNode("Node");
};

// The first move runs from 0 to 1 s with the joined one beside it from 0 to 0.5 s. The interval
// lasts until 1.5 s, the second move until 2.5 s, and the inserted scale runs from 0.25 to 0.75 s.
TEST_F(SequenceTest, AppendJoinAndInsertPlaceChildrenOnOneTimeline) {
    Node& other = MakeNode("Other");
    Sequence s = NewSequence();
    s.Append(LocalMoveX(node, 1, 1).SetEase(Ease::Linear))
        .Join(LocalMoveY(other, 1, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(LocalMoveX(node, 0, 1).SetEase(Ease::Linear))
        .Insert(0.25f, ScaleZ(other, 3, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Advance(0.5);
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 2e-3);
    EXPECT_NEAR(other.LocalPosition().y, 1, 2e-3) << "joined: started with the first";
    EXPECT_NEAR(other.LocalScale().z, 2, 2e-3) << "inserted at 0.25 s";
    // Now at 1.4 s, inside the interval.
    Advance(0.9);
    EXPECT_EQ(node.LocalPosition().x, 1) << "the interval holds";
    // At 2 s the second move is halfway from 1 to 0. Its start is therefore read when it begins: x
    // was still 0 when it was appended, and a start taken then would give 0 here.
    Advance(0.6);
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 2e-3)
        << "the second move starts from the first's end";
    Advance(1);
    EXPECT_EQ(node.LocalPosition().x, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksComeInTimelineOrderWithChildCompletions) {
    Sequence s = NewSequence();
    s.AppendCallback(Note("start"))
        .Append(LocalMoveX(node, 1, 0.5f).OnComplete(Note("move done")))
        .AppendCallback(Note("after move"))
        .AppendInterval(0.3f)
        .AppendCallback(Note("after interval"))
        .InsertCallback(0.2f, Note("at 0.2"));
    s.OnComplete(Note("sequence done")).OnKill(Note("sequence gone"));
    // A single step is enough to fire the callback placed at time zero.
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Advance(0.25);
    EXPECT_EQ(log.back(), "at 0.2");
    Advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0.2", "move done", "after move",
                                             "after interval", "sequence done", "sequence gone"}));
}

TEST_F(SequenceTest, TheSequenceEaseShapesTheWholeTimeline) {
    // Two halves of a move; with an in-quad ease over the whole, at half time the move has only
    // covered a quarter: 0.25 of the way into the first half.
    Sequence s = NewSequence();
    s.Append(LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear))
        .Append(LocalMoveX(node, 2, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Advance(0.5);
    // Half time eases to 0.5² = 0.25, which is 0.25 s of the 1 s timeline and halfway through the
    // first 0.5 s child, so x is 0.5.
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 3e-3);
    Advance(0.5);
    EXPECT_EQ(node.LocalPosition().x, 2);
}

TEST_F(SequenceTest, AnOvershootingEaseOverTheSequenceIsHeldAtItsEnds) {
    // A bounce up and back with out-back over the whole: never beyond the children's values.
    Sequence s = NewSequence();
    // Out-back peaks near 1.1, which would be about 1.54 s on this 1.4 s timeline. The position is
    // held at 1.4 s instead; otherwise the second child would run past its end and shrink the node
    // below 1.
    s.Append(ScaleY(node, 1.2f, 0.7f)).Append(ScaleY(node, 1, 0.7f)).SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        world.Step();
        highest = std::max(highest, node.LocalScale().y);
        EXPECT_GE(node.LocalScale().y, 1 - 1e-5f);
    }
    EXPECT_NEAR(highest, 1.2f, 1e-3);
    EXPECT_EQ(node.LocalScale().y, 1);
}

// Each pass takes 1 s. At 1.25 s the timeline is back at 0.75 s, halfway through the scale from 1
// to 2; at 1.75 s it is at 0.25 s, halfway through the move.
TEST_F(SequenceTest, YoyoLoopsPlayBackwardsAndCallBackOnTheWayBack) {
    Sequence s = NewSequence();
    s.AppendCallback(Note("0"))
        .Append(LocalMoveY(node, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("0.5"))
        .Append(ScaleX(node, 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    Advance(1.25);
    EXPECT_NEAR(node.LocalScale().x, 1.5f, 2e-3) << "halfway back through the second child";
    EXPECT_EQ(node.LocalPosition().y, 1);
    Advance(0.5);
    EXPECT_NEAR(node.LocalPosition().y, 0.5f, 2e-3);
    EXPECT_EQ(node.LocalScale().x, 1);
    Advance(0.5);
    // The callback at 0.5 s runs once in each direction. By 2.25 s the third pass has begun, yet
    // "0" appears only once for the turn at 2 s.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "0.5", "0.5", "0"}));
}

TEST_F(SequenceTest, RestartLoopsRewindToTheFirstChildsStart) {
    Sequence s = NewSequence();
    // One pass lasts 0.4 s, so 0.55 s is halfway through the second swing to 30 degrees. Three
    // passes end at 1.2 s, and the callback at the very end of the timeline runs in each of them,
    // the last included.
    s.Append(LocalRotate(node, {30, 0, 0}, 0.3f, RotateMode::FullTurns).SetEase(Ease::Linear))
        .Append(LocalRotate(node, {0, 0, 0}, 0.1f, RotateMode::FullTurns).SetEase(Ease::Linear))
        .AppendCallback(Note("hit"))
        .SetLoops(3);
    Advance(0.55);  // 0.15 s into the second swing
    EXPECT_NEAR(node.LocalEulerAngles().x, 15, 0.5f);
    Advance(0.7);
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "hit", "hit"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PausedSequencesHoldAndRestartFromTheBeginning) {
    // The hammer's swing: starts paused, every pause eases the pivot home.
    Sequence s = NewSequence();
    s.Append(LocalMoveY(node, 1, 1).SetEase(Ease::Linear))
        .AppendCallback(Note("hit"))
        .SetLoops(-1)
        .OnPause([this] { LocalMoveY(node, 0, 0.05f).SetEase(Ease::Linear); });
    s.Pause();
    Advance(0.5);
    EXPECT_EQ(node.LocalPosition().y, 0);
    // Restart also resumes a paused sequence; no separate call to play is needed.
    s.Restart();
    Advance(0.5);
    EXPECT_NEAR(node.LocalPosition().y, 0.5f, 2e-3);
    s.Pause();
    Advance(0.1);
    EXPECT_EQ(node.LocalPosition().y, 0) << "the pause hook's tween took it home";
    s.Restart();
    Advance(1.25);
    EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
    // Restarting goes back to zero, so 1.25 s is one full loop plus 0.25 s. Resuming from the
    // paused 0.5 s would have given 0.75 here.
    EXPECT_NEAR(node.LocalPosition().y, 0.25f, 2e-3) << "second loop, from the start again";
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence s = NewSequence();
    // The kill comes while the sequence is in the middle of its own update, so that update must
    // stop there: the later move and callback must not run, and no child may stay alive.
    s.Append(LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { s.Kill(); })
        .Append(LocalMoveX(node, 5, 0.5f))
        .AppendCallback(Note("never"));
    Advance(2);
    EXPECT_EQ(node.LocalPosition().x, 1);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(Alive(), 0u);
}

// Once appended, the inner sequence runs on the parent's clock. At 0.75 s it is only 0.25 s in, so
// x is 0.5; running by itself it would already have reached 1. Both callbacks fall at 1 s, the
// inner one first.
TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = NewSequence();
    inner.Append(LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
    Sequence outer = NewSequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    Advance(0.75);
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 2e-3);
    Advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, CompletingASequenceRunsTheRestOfItsTimeline) {
    Sequence s = NewSequence();
    s.Append(LocalMoveX(node, 1, 1)).AppendCallback(Note("end")).Append(Scale(node, 3, 1));
    Advance(0.5);
    Kill(node, true);  // reaches the children, not the sequence: it plays on without them
    // The callback sits at 1 s, beyond the 0.5 s played so far, and is expected exactly once.
    s.Complete();
    EXPECT_EQ(node.LocalPosition().x, 1);
    EXPECT_EQ(node.LocalScale().x, 3);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceOrTweenCannotBeChanged) {
    // Without this the test world would fail the test for the two errors provoked below.
    world.ExpectErrors();
    Sequence s = NewSequence();
    s.Append(LocalMoveX(node, 1, 1));
    Tween loose = LocalMoveY(node, 1, 1);
    Advance(0.1);
    // The first error: the sequence is already running, so its duration stays 1.
    s.Append(LocalMoveZ(node, 1, 1));
    Sequence late = NewSequence();
    // The second error: a tween that already plays on its own cannot become a child.
    late.Append(loose);
    EXPECT_EQ(world.Errors().size(), 2u);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_TRUE(loose.IsPlaying()) << "it keeps playing on its own";
}

// The checks at 0.75 and 0.85 s bracket the 0.8 s delay.
TEST_F(SequenceTest, DelayedCallComesAfterItsTime) {
    DelayedCall(0.8f, Note("called"));
    Advance(0.75);
    EXPECT_TRUE(log.empty());
    Advance(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"called"});
}

}  // namespace

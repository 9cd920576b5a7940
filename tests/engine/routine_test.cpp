/*
 * Runs coroutine routines, delayed calls and fixed steps on components inside a test world. The
 * fixture loads a scene of one node with a Sleeper and steps a frame; a test then starts routines
 * on it, moves the world on by frames, game seconds or real seconds, and reads what the routines
 * left in the component's fields. A wait that ends goes through Mark, so the length of the woke
 * lists tells how many waits are over.
 */
#include <gtest/gtest.h>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

// Marks the game and real time at which each of its routines woke up.
class Sleeper final : public engine::Component {
    ENGINE_COMPONENT(Sleeper)
public:
    std::vector<double> wokeAtGame;
    std::vector<double> wokeAtReal;
    int frames = 0;
    bool flag = false;

    engine::Routine SleepGame(float seconds) {
        co_await engine::WaitSeconds{seconds};
        Mark();
    }
    engine::Routine SleepReal(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        Mark();
    }
    engine::Routine CountFrames() {
        // Never returns, so only a stop, deactivation or destruction ends it. The count rises
        // before the wait, so it is already 1 when StartRoutine returns.
        while (true) {
            ++frames;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine UntilFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        Mark();
    }
    engine::Routine StopSelf() {
        co_await engine::NextFrame{};
        // The coroutine is still running here and goes on to its next wait; it is from that wait
        // that it must not be resumed.
        StopAllRoutines();
        co_await engine::NextFrame{};
        Mark();  // never reached
    }
    engine::Routine AfterOther(engine::RoutineHandle other) {
        co_await engine::WaitRoutine{other};
        Mark();
    }

private:
    // Fills both lists together, so one index means the same wake-up in each.
    void Mark() {
        wokeAtGame.push_back(engine::Time::GameTime());
        wokeAtReal.push_back(engine::Time::RealTime());
    }
};
ENGINE_REGISTER_COMPONENT(Sleeper)

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(
            R"({"name": "t", "nodes": [{"name": "S", "components": [{"type": "Sleeper"}]}]})");
        sleeper = world.Scene().Find("S")->GetComponent<Sleeper>();
        world.Step();
    }
    testing_support::TestWorld world;
    Sleeper* sleeper = nullptr;
};

TEST_F(RoutineTest, GameAndRealWaitsUnderATimeScale) {
    engine::Time::SetTimeScale(0.5f);
    const double real0 = engine::Time::RealTime();
    sleeper->StartRoutine(sleeper->SleepGame(1.0f));
    sleeper->StartRoutine(sleeper->SleepReal(1.0f));
    // 1.05 real seconds are 0.525 game seconds at half speed, so the game wait of 1 is still open;
    // the next advance brings it to 1.025.
    world.AdvanceReal(1.05);
    ASSERT_EQ(sleeper->wokeAtReal.size(), 1u) << "only the real-time wait is over";
    // A wait can end only on a frame, so it may be up to 1/60 s late; 1e-6 absorbs rounding.
    EXPECT_NEAR(sleeper->wokeAtReal[0] - real0, 1.0, 1.0 / 60 + 1e-6);
    world.AdvanceReal(1.0);
    ASSERT_EQ(sleeper->wokeAtReal.size(), 2u);
    EXPECT_NEAR(sleeper->wokeAtReal[1] - real0, 2.0, 1.0 / 60 + 1e-6)
        << "one game second takes two real seconds at half speed";
}

TEST_F(RoutineTest, NextFrameAndWaitUntilResumeOncePerFrame) {
    sleeper->StartRoutine(sleeper->CountFrames());
    EXPECT_EQ(sleeper->frames, 1) << "runs at once up to its first wait";
    world.Step(3);
    EXPECT_EQ(sleeper->frames, 4);

    sleeper->StartRoutine(sleeper->UntilFlag());
    world.Step(2);
    EXPECT_TRUE(sleeper->wokeAtGame.empty());
    sleeper->flag = true;
    world.Step();
    EXPECT_EQ(sleeper->wokeAtGame.size(), 1u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
    sleeper->StartRoutine(sleeper->CountFrames());
    sleeper->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(sleeper->frames, 3) << "a disabled component's routines go on";
    // Enabled again first, so that deactivating the node is the only thing left that can end the
    // routine.
    sleeper->SetEnabled(true);
    sleeper->GetNode().SetActive(false);
    world.Step(2);
    sleeper->GetNode().SetActive(true);
    world.Step(2);
    EXPECT_EQ(sleeper->frames, 3) << "deactivation ended the routine for good";
    EXPECT_EQ(world.Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleBySelfAndWaitingOnAnotherRoutine) {
    const engine::RoutineHandle counting = sleeper->StartRoutine(sleeper->CountFrames());
    // The awaited routine loops forever, so the waiter can wake only through the StopRoutine
    // below.
    sleeper->StartRoutine(sleeper->AfterOther(counting));
    world.Step(2);
    EXPECT_TRUE(sleeper->wokeAtGame.empty());
    sleeper->StopRoutine(counting);
    world.Step();
    EXPECT_EQ(sleeper->wokeAtGame.size(), 1u) << "the waiter wakes once the other routine ended";

    sleeper->StartRoutine(sleeper->StopSelf());
    world.Step(3);
    // Still the one mark from the waiter: StopSelf added none.
    EXPECT_EQ(sleeper->wokeAtGame.size(), 1u);
    EXPECT_EQ(world.Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineOfADestroyedComponentNeverResumes) {
    sleeper->StartRoutine(sleeper->SleepGame(0.1f));
    world.Scene().Destroy(sleeper->GetNode());
    world.AdvanceGame(0.5);  // resuming into freed memory would trip the sanitizer
    EXPECT_EQ(world.Engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    world.ExpectErrors();
    sleeper->GetNode().SetActive(false);
    // The refused start gives a handle that tests false, and the body does not run even to its
    // first wait.
    EXPECT_FALSE(sleeper->StartRoutine(sleeper->CountFrames()));
    EXPECT_EQ(sleeper->frames, 0);
    EXPECT_EQ(world.Errors().size(), 1u);
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsCanBeCancelled) {
    int once = 0, repeated = 0;
    sleeper->Invoke(0.5f, [&] { ++once; });
    const engine::InvokeHandle repeating =
        sleeper->InvokeRepeating(0.1f, 0.2f, [&] { ++repeated; });
    world.AdvanceGame(0.55);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // at 0.1, 0.3 and 0.5
    sleeper->CancelInvoke(repeating);
    // Long enough for five more calls, at 0.7 to 1.5, had the cancel failed.
    world.AdvanceGame(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
}

class FixedCounter final : public engine::Component {
    ENGINE_COMPONENT(FixedCounter)
public:
    int steps = 0;

protected:
    void OnFixedStep() override { ++steps; }
};
ENGINE_REGISTER_COMPONENT(FixedCounter)

TEST_F(RoutineTest, FixedStepRunsFiftyTimesPerGameSecond) {
    auto* counter = world.Scene().CreateNode("F")->AddComponent<FixedCounter>();
    world.Step();  // start
    engine::Time::SetTimeScale(2.0f);
    const int before = counter->steps;
    world.AdvanceReal(1.0);
    // One real second at double speed is two game seconds, so 2 * 50 = 100 steps, give or take one
    // at the edges.
    EXPECT_NEAR(counter->steps - before, 100, 1);
}

}  // namespace

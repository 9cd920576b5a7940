// The animator: parameters, transitions driven by them, and clip events calling game code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "tests/support/test_world.h"

namespace {

using engine::Animator;

// A character's machine: idle and run on "IsRun", a one-shot "Joy" from any state on a trigger
// that returns to idle when its clip ends, and an overview level picked by an int.
constexpr const char* kCharacter = R"({"name": "t", "nodes": [
    {"name": "Hero", "components": [{"type": "Animator",
        "_parameters": [{"name": "IsRun"}, {"name": "Joy", "type": "Trigger"},
                        {"name": "Observe_Level", "type": "Int"},
                        {"name": "Speed", "type": "Float", "default": 1}],
        "_states": [{"name": "Idle", "duration": 2},
                    {"name": "Run", "duration": 0.6,
                     "events": [{"time": 0, "name": "PlayLeftParticles"},
                                {"time": 0.5, "name": "PlayRightParticles"}]},
                    {"name": "Joy", "duration": 0.5, "loop": false,
                     "events": [{"time": 1, "name": "JoyDone"}]},
                    {"name": "Level2", "duration": 1}],
        "_transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}]},
            {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "IfNot"}]},
            {"from": "Any", "to": "Joy", "conditions": [{"parameter": "Joy"}]},
            {"from": "Joy", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"from": "Any", "to": "Level2",
             "conditions": [{"parameter": "Observe_Level", "mode": "Equals", "threshold": 2}]}
        ]}]},
    {"name": "Feet"}]})";

class AnimatorTest : public ::testing::Test {
protected:
    // Each test starts from freshly loaded text with no frame run yet, so the hero is still in
    // Idle and the first Step of a test is frame 0.
    void SetUp() override {
        world.LoadText(kCharacter);
        hero = world.Scene().Find("Hero")->GetComponent<Animator>();
    }
    // Logs the event with the frame count read when the event fires, not when the listener is
    // added, giving entries such as "PlayRightParticles@17". The owner is separate from the
    // animator on purpose: destroying that node is how a test takes the listener away.
    void Listen(engine::Object& owner, const std::string& event) {
        hero->AddEventListener(owner, event, [this, event] {
            log.push_back(event + "@" + std::to_string(world.Engine().FrameCount()));
        });
    }
    testing_support::TestWorld world;
    Animator* hero = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesByNameOrHash) {
    EXPECT_FALSE(hero->GetBool("IsRun"));
    EXPECT_FLOAT_EQ(hero->GetFloat("Speed"), 1) << "from its default";
    hero->SetBool("IsRun", true);
    // Set by hash and read back by name below, while "IsRun" goes the other way round, so both
    // forms must reach the same stored value.
    hero->SetInteger(Animator::StringToHash("Observe_Level"), 3);
    hero->SetFloat("Speed", 2.5f);
    EXPECT_TRUE(hero->GetBool(Animator::StringToHash("IsRun")));
    EXPECT_EQ(hero->GetInteger("Observe_Level"), 3);
    EXPECT_FLOAT_EQ(hero->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

TEST_F(AnimatorTest, AnUnknownOrMistypedParameterIsReportedOnceByName) {
    world.ExpectErrors();
    hero->SetBool("IsRunning", true);
    // This repeats the unknown name and must add no second report. The count of 2 below is one
    // report for "IsRunning" and one for the Float set on the Bool.
    hero->SetBool("IsRunning", false);
    hero->SetFloat("IsRun", 1);
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("'Hero'"), std::string::npos);
    EXPECT_NE(world.Errors()[0].find("'IsRunning'"), std::string::npos);
    EXPECT_NE(world.Errors()[1].find("is a Bool, not a Float"), std::string::npos);
    EXPECT_FALSE(hero->GetBool("IsRun")) << "a mistyped set changes nothing";
}

TEST_F(AnimatorTest, TransitionsFollowTheParametersInTheSameFrame) {
    world.ExpectError("has no listener");  // its clip events are not listened to here
    EXPECT_EQ(hero->CurrentState(), "Idle");
    hero->SetBool("IsRun", true);
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Run");
    EXPECT_EQ(hero->PreviousState(), "Idle");
    EXPECT_TRUE(hero->IsInTransition());
    // Ten more frames at 60 a second are about 0.17 s, well past the 0.1 s blend. Right after the
    // first step the blend is still running.
    world.Step(10);
    EXPECT_FALSE(hero->IsInTransition()) << "blended in over 0.1 s";
    hero->SetBool("IsRun", false);
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndAnExitTimeEndsTheOneShot) {
    world.ExpectError("has no listener");  // its clip events are not listened to here
    // IsRun stays set throughout the one-shot. Nothing moves the machine while Joy plays, but the
    // Idle to Run transition is ready as soon as Joy hands back to Idle, which the last check
    // relies on.
    hero->SetBool("IsRun", true);
    world.Step();
    hero->SetTrigger("Joy");
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Joy");
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Joy") << "the trigger was used up";
    // Starts at 2 for the two steps already spent in Joy. The 0.5 s clip is 30 frames at 60 a
    // second, and the limit of 100 ends the loop if the state is never left.
    int frames = 2;
    while (hero->IsInState("Joy") && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "its 0.5 s clip played to the end";
    EXPECT_EQ(hero->CurrentState(), "Idle");
    // The step that ended Joy stopped at Idle although IsRun was already true, so the move on to
    // Run takes a step of its own.
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Run") << "IsRun is still set";
}

TEST_F(AnimatorTest, IntConditionsPickAState) {
    // The transition from "Any" asks for exactly 2, so a level of 1 leaves the machine in Idle.
    hero->SetInteger("Observe_Level", 1);
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Idle");
    hero->SetInteger("Observe_Level", 2);
    world.Step();
    EXPECT_EQ(hero->CurrentState(), "Level2");
}

TEST_F(AnimatorTest, ClipEventsCallListenersAtTheirMomentsOnEveryLoop) {
    engine::Node& feet = *world.Scene().Find("Feet");
    Listen(feet, "PlayLeftParticles");
    Listen(feet, "PlayRightParticles");
    hero->SetBool("IsRun", true);
    world.Step();  // frame 0: enters Run, whose 0 s event is due at once, and plays a frame of it
    // Frame n ends at clip time (n + 1) / 60 because frame 0 already plays a sixtieth. The right
    // footfall at half of 0.6 s is thus reached by frame 17 (18 / 60 = 0.3 s), and the loop back
    // to 0 comes in frame 35. The 72 frames run here end with frame 72, long before the next right
    // footfall at 89.
    world.AdvanceGame(1.2);
    // 0.6 s per step cycle at 60 frames a second: a footfall every 18 frames.
    EXPECT_EQ(log, (std::vector<std::string>{"PlayLeftParticles@0", "PlayRightParticles@17",
                                             "PlayLeftParticles@35", "PlayRightParticles@53",
                                             "PlayLeftParticles@71"}));
    EXPECT_EQ(world.Errors(), std::vector<std::string>{});
}

TEST_F(AnimatorTest, ListenersOfDestroyedOwnersAreSkippedAndUnheardEventsReportedOnce) {
    world.ExpectErrors();
    engine::Node& feet = *world.Scene().Find("Feet");
    Listen(feet, "PlayLeftParticles");
    // The owner goes before Run is entered, so its listener exists but has had no event yet. An
    // entry in the log would mean that a listener outlived its owner.
    world.Scene().Destroy(feet);
    world.Step();
    hero->SetBool("IsRun", true);
    // 1.3 s spans more than two cycles of 0.6 s: the left event comes due at 0, 0.6 and 1.2 s and
    // the right one at 0.3 and 0.9 s. Five unheard events must still give only two reports.
    world.AdvanceGame(1.3);
    EXPECT_TRUE(log.empty());
    // Both footfall events are now unheard; each is reported once, not on every step.
    EXPECT_EQ(world.Errors().size(), 2u);
}

TEST_F(AnimatorTest, AListenerThatChangesTheStateEndsTheOldStatesEvents) {
    engine::Node& feet = *world.Scene().Find("Feet");
    hero->AddEventListener(feet, "PlayLeftParticles", [this] {
        // IsRun has to be cleared along with the jump. Left set, it would send Idle back to Run on
        // a following step, and more footfalls would reach the log within the second that is
        // played.
        hero->SetBool("IsRun", false);
        hero->Play("Idle");
    });
    // Added after the listener that leaves Run, so it shows that a change of state during an event
    // does not cut off the remaining listeners of that same event.
    hero->AddEventListener(feet, "PlayLeftParticles", [this] { log.push_back("second left"); });
    Listen(feet, "PlayRightParticles");
    hero->SetBool("IsRun", true);
    // 0.4 of the 0.6 s clip is 0.24 s, past the left event at 0, which therefore does not fire on
    // entry. The right event at 0.3 s is 0.06 s or 3.6 frames away, so it falls in the fourth
    // frame, counted as 3.
    hero->Play("Run", 0.4f);
    world.AdvanceGame(1);
    // Right at 0.5 of the clip (0.06 s in), then left at its end, which stops the run; every
    // listener of that event still hears it.
    EXPECT_EQ(log, (std::vector<std::string>{"PlayRightParticles@3", "second left"}));
    EXPECT_EQ(hero->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtAMomentOfItsClip) {
    world.ExpectError("has no state 'Swim'");
    world.ExpectError("has no listener");  // its clip events are not listened to here
    // Keeps the Run to Idle transition, which fires when IsRun is false, from undoing the jump
    // once time advances.
    hero->SetBool("IsRun", true);
    hero->Play("Run", 0.25f);
    // Read without a step in between: Play changes the state and the clip position at once.
    EXPECT_EQ(hero->CurrentState(), "Run");
    EXPECT_FLOAT_EQ(hero->NormalizedTime(), 0.25f);
    // 0.3 s is half of the 0.6 s clip, so the normalized time goes from 0.25 to 0.75.
    world.AdvanceGame(0.3);
    EXPECT_NEAR(hero->NormalizedTime(), 0.75f, 0.01f);
    // Drops the reports of unheard footfalls made while running, so that the count of 1 below
    // belongs to the unknown state alone. The failed Play must also leave Run as the current
    // state.
    world.ClearErrors();
    hero->Play("Swim");
    EXPECT_EQ(hero->CurrentState(), "Run");
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("no state 'Swim'"), std::string::npos);
}

TEST(AnimatorLevelData, TransitionsToMissingStatesOrParametersAreReported) {
    testing_support::TestWorld world;
    world.ExpectErrors();
    world.LoadText(R"({"name": "t", "nodes": [{"name": "Bot", "components": [{"type": "Animator",
        "_parameters": [{"name": "IsActive"}],
        "_states": [{"name": "Idle"}],
        "_transitions": [{"from": "Idle", "to": "Dance"},
                         {"from": "Any", "to": "Idle",
                          "conditions": [{"parameter": "IsActiv"}]}]}]}]})");
    // Loading alone reports these, with no step run. There is one error for each bad transition,
    // in the order they are listed: the missing target state first, then the misspelt parameter.
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("'Idle' -> 'Dance'"), std::string::npos) << world.Errors()[0];
    EXPECT_NE(world.Errors()[1].find("'IsActiv'"), std::string::npos) << world.Errors()[1];
}

}  // namespace

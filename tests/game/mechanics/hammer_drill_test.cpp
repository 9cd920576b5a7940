// The hammer and drill steps of the bridge sample's buildings: a finger held down hammers the
// nails or drives the screws in, the node completes, the task is saved and paid once, and a
// saved task never asks again.

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/ui/button.h"
#include "game/construction/construct_node.h"
#include "game/core/messages_keys.h"
#include "game/mechanics/drill_mechanic.h"
#include "game/mechanics/hammer_mechanic.h"
#include "tests/game/mechanics/bridge_fixture.h"

namespace game_tests {
namespace {

// Plays the hammer and drill tasks through their button, a simulated finger and advancing real
// time, then reads the results from positions, saved preferences and recorded events. A test shows
// the step, taps its button, waits for the tool to arrive and holds or lifts the finger. Tests of
// a saved task write the preference before showing the step, since that is when it has to be
// noticed. The paths here are relative to the yard, and the helpers append child names to them.
constexpr const char* kHammer = "Bridge/HammerStep";
constexpr const char* kDrill = "Pier/DrillStep";

class HammerDrillTest : public BridgeTest {
protected:
    game::HammerMechanic& Hammer() { return In<game::HammerMechanic>(kHammer); }
    game::DrillMechanic& Drill() { return In<game::DrillMechanic>(kDrill); }
    // The mechanic and its construct node sit on the same scene node, so one path finds both.
    game::ConstructNode& NodeOf(const char* step) { return In<game::ConstructNode>(step); }
    // The step comes up, as when the pieces before it are built.
    void Show(const char* step) {
        Yard(step).SetActive(true);
        world.AdvanceReal(1.5);  // and the level's fade-in is over
    }
    // A failed assertion in here leaves only this helper, and the calling test goes on.
    void Tap(const char* step) {
        ASSERT_TRUE(Press(std::string(kYardPath) + "/" + step + "/ButtonCanvas/Button"));
        world.Step();
    }
    // Nails move along local z, from a negative value when sticking out to 0 when driven in.
    float NailZ(int nail) {
        return Hammer().Nails().at(static_cast<std::size_t>(nail))->LocalPosition().z;
    }
    // Screws move along local x, from a positive value down to 0.
    float ScrewX(int screw) {
        return Drill().Screws().at(static_cast<std::size_t>(screw))->LocalPosition().x;
    }
};

// Each hit takes a third of the starting depth: a nail at -0.3 would go to -0.2, -0.1 and 0. The
// finger stays down through the whole first nail, so the checks between the waits each see one
// more hit.
TEST_F(HammerDrillTest, HoldingTheFingerDownHammersEveryNailInThreeHitsAndCompletesTheNode) {
    Show(kHammer);
    const float depth = NailZ(0);
    ASSERT_LT(depth, 0.0f);
    Tap(kHammer);
    EXPECT_EQ(events.Count("SIDE_MECHANICS_START"), 1);
    EXPECT_EQ(events.Count("START_MECHANIC_TUTORIAL"), 1) << "the gesture hint comes up";
    // The joystick is off for the length of the task, and the same event with true must follow at
    // the end.
    EXPECT_FALSE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
    EXPECT_FALSE(Yard(std::string(kHammer) + "/ButtonCanvas").ActiveSelf());

    world.AdvanceReal(0.3);  // the hammer reaches the first nail
    ASSERT_TRUE(Hammer().IsActive());
    Finger(true);
    world.AdvanceReal(0.45);  // one swing
    EXPECT_NEAR(NailZ(0), depth * 2 / 3, 1e-4f) << "the first hit";
    world.AdvanceReal(0.4);
    EXPECT_NEAR(NailZ(0), depth / 3, 1e-4f);
    world.AdvanceReal(0.4);
    EXPECT_NEAR(NailZ(0), 0.0f, 1e-4f) << "three hits drive the nail home";
    EXPECT_EQ(Hammer().NailIndex(), 1);
    EXPECT_FALSE(NodeOf(kHammer).IsCompleted());

    // The swing stops with the nail in, finger down or not; each nail takes a fresh press.
    world.AdvanceReal(1.5);
    // The finger has been down all this time, yet the second nail has not moved. Only lifting and
    // pressing again starts it.
    EXPECT_NEAR(NailZ(1), depth, 1e-4f);
    Finger(false);
    world.Step();
    for (int nail = 1; nail < 3; ++nail) {
        Finger(true);
        // Three hits took 1.25 s on the first nail, so 1.5 s covers a whole nail. The 0.3 s after
        // lifting lets the hammer reach the next one.
        world.AdvanceReal(1.5);
        Finger(false);
        world.AdvanceReal(0.3);
    }

    EXPECT_NEAR(NailZ(1), 0.0f, 1e-4f);
    EXPECT_NEAR(NailZ(2), 0.0f, 1e-4f);
    EXPECT_TRUE(NodeOf(kHammer).IsCompleted());
    // The key is spelled this way in the saved data, so changing it would make finished tasks ask
    // again.
    EXPECT_EQ(Pref("HUMMER_KEY_1"), 1);
    ASSERT_EQ(events.Count("LAUNCH_DOLLARS"), 1);
    const engine::Value::Array paid = events.LastArgs("LAUNCH_DOLLARS");
    EXPECT_EQ(paid.at(2).AsNumber(), 5);
    EXPECT_EQ(paid.at(3).AsNumber(), 10);
    EXPECT_EQ(events.Count("SIDE_MECHANICS_END"), 1);
    EXPECT_EQ(events.Count("END_MECHANIC_TUTORIAL"), 1) << "and goes with the task";
    EXPECT_TRUE(events.LastArgs("TOGGLE_JOYSTICK").at(0).AsBool());
    EXPECT_TRUE(Yard("Bridge/DeckMiddle").ActiveInHierarchy()) << "the next piece comes up";
}

TEST_F(HammerDrillTest, ASavedHammerCompletesItsNodeAndTakesItselfAway) {
    // Written before the step is shown, so that it comes up already finished: the node completes,
    // the step hides and no money is launched.
    engine::Storage::Prefs().SetInt("HUMMER_KEY_1", 1);
    Show(kHammer);
    EXPECT_TRUE(NodeOf(kHammer).IsCompleted());
    EXPECT_FALSE(Yard(kHammer).ActiveSelf());
    EXPECT_EQ(events.Count("LAUNCH_DOLLARS"), 0);
}

// Unlike the hammer's separate hits, the drill moves a screw steadily, so letting go midway leaves
// it at an in-between depth from which the next press carries on.
TEST_F(HammerDrillTest, TheDrillDrivesScrewsWhileHeldAndKeepsAHalfDrivenScrewWhereItIs) {
    Show(kDrill);
    const float out = ScrewX(0);
    ASSERT_GT(out, 0.0f);
    Tap(kDrill);
    EXPECT_EQ(events.Count("SIDE_MECHANICS_START"), 1);
    world.AdvanceReal(0.3);
    EXPECT_EQ(events.Count("START_MECHANIC_TUTORIAL"), 1) << "the gesture hint comes up";
    ASSERT_TRUE(Drill().IsActive());

    Finger(true);
    world.AdvanceReal(0.3 + 0.5);  // onto the screw, then half a second of drilling
    ASSERT_TRUE(Drill().IsDrilling());
    Finger(false);
    world.Step();
    // Read one frame after the release, so that this is the resting depth the later check compares
    // with.
    const float half = ScrewX(0);
    EXPECT_LT(half, out);
    EXPECT_GT(half, 0.0f);
    world.AdvanceReal(1.0);
    EXPECT_FLOAT_EQ(ScrewX(0), half) << "a released screw stays where it is";
    EXPECT_FALSE(Drill().IsDrilling());

    Finger(true);
    world.AdvanceReal(2.5);
    EXPECT_EQ(Drill().ScrewIndex(), 1);
    // The comparison leaves practically no tolerance around zero, so the screw has to end exactly
    // at 0 rather than stop just short or overshoot.
    EXPECT_FLOAT_EQ(ScrewX(0), 0.0f);
    Finger(false);
    world.AdvanceReal(0.5);  // the drill comes to the second screw
    Finger(true);
    world.AdvanceReal(2.5);
    Finger(false);
    world.AdvanceReal(0.5);
    EXPECT_FLOAT_EQ(ScrewX(1), 0.0f);
    EXPECT_TRUE(NodeOf(kDrill).IsCompleted());
    EXPECT_EQ(Pref("DRILL_KEY_1"), 1);
    EXPECT_EQ(events.Count("SIDE_MECHANICS_END"), 1);
    EXPECT_EQ(events.Count("END_MECHANIC_TUTORIAL"), 1) << "and goes with the task";
    // The payment may come later than the saved key and the end event, so it is counted after a
    // further wait.
    world.AdvanceReal(1.5);
    ASSERT_EQ(events.Count("LAUNCH_DOLLARS"), 1);
    EXPECT_EQ(events.LastArgs("LAUNCH_DOLLARS").at(2).AsNumber(), 5);
    // Completing this one node brings up two pieces.
    EXPECT_TRUE(Yard("Pier/Shed").ActiveInHierarchy());
    EXPECT_TRUE(Yard("Pier/Railing").ActiveInHierarchy());
}

TEST_F(HammerDrillTest, ASavedDrillCompletesItsNodeAndIgnoresTheButtonEvents) {
    engine::Storage::Prefs().SetInt("DRILL_KEY_1", 1);
    Show(kDrill);
    EXPECT_TRUE(NodeOf(kDrill).IsCompleted());
    const engine::Node& button = Yard(std::string(kDrill) + "/ButtonCanvas/Button");
    EXPECT_FALSE(button.ActiveSelf());
    // This event normally brings the buttons back, but a finished drill must leave its own hidden.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::UNHIDE_MECHANIC_BUTTONS);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(HammerDrillTest, TheButtonsHideAndComeBackWithTheCustomisationPickers) {
    Show(kHammer);
    Show(kDrill);
    const engine::Node& hammer = Yard(std::string(kHammer) + "/ButtonCanvas/Button");
    const engine::Node& drill = Yard(std::string(kDrill) + "/ButtonCanvas/Button");
    // The buttons are checked with no step after the broadcast, so the handlers must act during
    // the call. Neither task has been started or saved, so both buttons are free to return.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::HIDE_MECHANIC_BUTTONS);
    EXPECT_FALSE(hammer.ActiveSelf());
    EXPECT_FALSE(drill.ActiveSelf());
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::UNHIDE_MECHANIC_BUTTONS);
    EXPECT_TRUE(hammer.ActiveSelf());
    EXPECT_TRUE(drill.ActiveSelf());
}

}  // namespace
}  // namespace game_tests

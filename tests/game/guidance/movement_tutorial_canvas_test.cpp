// The movement hint: shown on the first level when started directly or by the map, gone with
// the player's first move, never past the first level or once passed.

#include "game/guidance/movement_tutorial_canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::MovementTutorialCanvas;

// Loads a scene with a joystick and a hint whose canvas starts hidden, and offers the broadcast
// and the readings the tests need. Load() runs no step and leaves the level and the passed flag
// alone, so a test that needs other values sets them before it calls Load().
class MovementTutorialTest : public ::testing::Test {
protected:
    MovementTutorialCanvas& Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
                {"name": "Stick", "components": [{"type": "UiRect"}, {"type": "Joystick"}]}]},
            {"name": "Hint", "components": [{"type": "MovementTutorialCanvas",
                "_selfCanvas": "/Hint/Canvas", "_textTransform": "/Hint/Canvas/Text",
                "_joystick": "/Ui/Stick"}],
             "children": [{"name": "Canvas", "active": false,
                           "children": [{"name": "Text"}]}]}]})");
        return *world.Scene().Find("Hint")->GetComponent<MovementTutorialCanvas>();
    }
    // Starts the hint through the bus, so the hint must be loaded first; a broadcast sent before
    // that would find nobody listening.
    void Start() {
        engine::EventBus::Instance().Broadcast(game::MessagesKeys::START_MOVEMENT_TUTORIAL);
    }
    bool Shown() { return world.Scene().Find("Hint/Canvas")->ActiveSelf(); }
    float TextScale() { return world.Scene().Find("Hint/Canvas/Text")->LocalScale().x; }
    engine::Input& Input() { return engine::Input::Current(); }

    testing_support::TestWorld world;
};

TEST_F(MovementTutorialTest, TheMapsClosingShowsItWithItsTextPulsing) {
    MovementTutorialCanvas& hint = Load();
    EXPECT_FALSE(Shown());
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint.IsStarted());
    // One pulse length takes the text to kPulseScale, and the next brings it back to 1.
    world.AdvanceGame(MovementTutorialCanvas::kPulseSeconds);
    EXPECT_NEAR(TextScale(), MovementTutorialCanvas::kPulseScale, 0.01f);
    world.AdvanceGame(MovementTutorialCanvas::kPulseSeconds);
    EXPECT_NEAR(TextScale(), 1.0f, 0.01f) << "back and forth";
    Start();  // started again by the level loader: still one pulse
    // Three pulse lengths since the first start, an odd number, so the text is at its far end
    // again.
    world.AdvanceGame(MovementTutorialCanvas::kPulseSeconds);
    EXPECT_NEAR(TextScale(), MovementTutorialCanvas::kPulseScale, 0.01f);
    EXPECT_TRUE(Shown()) << "no move, no completion";
    EXPECT_FALSE(DataController::IsMovementTutorialPassed());
}

// One way of making the first move. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FirstMove {
    const char* what;
    std::function<void(engine::Input&)> move;
};

// GoogleTest finds this through the namespace of the type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const FirstMove& m, std::ostream* os) {
    *os << m.what;
}

// WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class FirstMoves : public MovementTutorialTest, public ::testing::WithParamInterface<FirstMove> {};

TEST_P(FirstMoves, CompleteItForGood) {
    MovementTutorialCanvas& hint = Load();
    Start();
    // Gives the pulse time to move the text, so that the scale of 1 checked below has to be put
    // back.
    world.AdvanceGame(0.3);
    GetParam().move(Input());
    // The move is only set on the input so far; the step lets the hint see it.
    world.Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(hint.IsStarted());
    EXPECT_FALSE(hint.Enabled());
    EXPECT_TRUE(DataController::IsMovementTutorialPassed()) << "stored as movementTutorial";
    EXPECT_FLOAT_EQ(TextScale(), 1.0f) << "the pulse ends where it began";
    // The passed flag is stored by now, so the same broadcast that showed the hint before does
    // nothing.
    Start();
    EXPECT_FALSE(Shown()) << "never shown again";
}

// Each case takes another way into the input: the mouse pointer, a touch with its own id, the
// scripted stick, a gamepad stick and a key. The hint must end for every one of them.
INSTANTIATE_TEST_SUITE_P(
    MovementTutorial, FirstMoves,
    ::testing::Values(FirstMove{"MousePress",
                                [](engine::Input& in) {
                                    in.PressPointer(engine::Input::kMouse, {500, 900});
                                }},
                      FirstMove{"Touch",
                                [](engine::Input& in) {
                                    in.PressPointer(1, {40, 1800});
                                }},
                      FirstMove{"ScriptedStick",
                                [](engine::Input& in) {
                                    in.SetScriptedStick(engine::Vec2{0, 1});
                                }},
                      FirstMove{"Gamepad",
                                [](engine::Input& in) {
                                    in.SetGamepadConnected(true);
                                    in.SetGamepadStick({-1, 0});
                                }},
                      FirstMove{"ArrowKey",
                                [](engine::Input& in) { in.SetKey(engine::Key::Up, true); }}),
    [](const auto& p) { return std::string(p.param.what); });

// Level numbers count from 0. The first round is past the first level with the flag unset, and the
// flag must end up set; the second is on the first level with the flag already set. Both ways of
// starting, the direct call and the broadcast, must be refused.
TEST_F(MovementTutorialTest, PastTheFirstLevelOrOncePassedItNeverShows) {
    for (const auto& [level, passed] : {std::pair{2, false}, std::pair{0, true}}) {
        SCOPED_TRACE(level);
        DataController::SetLevel(level);
        DataController::SetIsMovementTutorialPassed(passed);
        MovementTutorialCanvas& hint = Load();
        hint.StartTutorial();
        Start();
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(hint.IsStarted());
        EXPECT_TRUE(DataController::IsMovementTutorialPassed());
        // Both rounds share one world, so these nodes go before the next Load() adds others of the
        // same names.
        world.Scene().DestroyImmediate(*world.Scene().Find("Hint"));
        world.Scene().DestroyImmediate(*world.Scene().Find("Ui"));
    }
}

}  // namespace

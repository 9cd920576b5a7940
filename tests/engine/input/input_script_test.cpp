/*
 * Checks how a timed input script is parsed and then played against a running scene. The first
 * test feeds faulty texts to ParseInputScript and looks for the script's name and the fault in the
 * error text. The second parses a valid script, hands it to the InputScriptPlayer service and
 * advances game time in steps, reading the joystick and the button's clicks between them.
 * BackWatcher fills gSeen from inside the frames, where a one-frame key tap can be seen.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/ui/button.h"
#include "engine/ui/input_script_player.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

struct ScriptCase {
    const char* text;
    const char* error;  // part of the message
};

TEST(InputScriptTest, AWrongScriptIsRefusedNamingTheLineAndTheEvent) {
    const ScriptCase cases[] = {
        {"{\"events\": [\n  {\"time\": 1, \"joystick\": [0, 1]},\n  {\"time\": 2, \"joystick\": "
         "[0, 2]}\n]}",
         "line 3, event 2: \"joystick\" must be [x, y] with both in [-1, 1], or null"},
        {"{\"events\": [\n{\"time\": 2, \"press\": \"A\"},\n\n{\"time\": 1, \"press\": \"B\"}]}",
         "line 4, event 2: its time 1 s comes before the previous event's 2 s"},
        {"{\"events\": [{\"press\": \"A\"}]}", "line 1, event 1: \"time\" must be a number"},
        {"{\"events\": [{\"time\": 0, \"press\": \"A\", \"key\": \"W\"}]}", "needs exactly one of"},
        {"{\"events\": [{\"time\": 0, \"key\": \"Jump\"}]}", "\"key\" must be a key name"},
        {"{\"events\": [{\"time\": 0, \"tap\": [1, 2]}]}", "unknown member \"tap\""},
        {"{\"events\": [{\"time\": 0, \"press\": \"A\", \"hold\": 1}]}",
         "\"hold\" belongs to key events"},
        {"{\"moves\": []}", "must be an object with a list of \"events\""},
        {"{\"events\": [\n{\"time\": 0,, }]}", "line 2"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.text);
        engine::InputScript script;
        std::string errors;
        EXPECT_FALSE(engine::ParseInputScript(c.text, "walk.json", script, errors));
        EXPECT_NE(errors.find("input script 'walk.json': "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
}

// Global because the scene text creates the BackWatcher, so the test holds no pointer to it; it
// has to be cleared before use.
std::vector<std::string> gSeen;

// Notes every frame in which the back key goes down.
class BackWatcher final : public engine::Component {
    ENGINE_COMPONENT(BackWatcher)
protected:
    void OnUpdate() override {
        const engine::Input& in = engine::Input::Current();
        if (in.BackPressed())
            gSeen.push_back("back down at " + std::to_string(engine::Time::FrameCount()));
        if (in.GetKeyUp(engine::Key::Escape))
            gSeen.push_back("back up at " + std::to_string(engine::Time::FrameCount()));
    }
};
ENGINE_REGISTER_COMPONENT(BackWatcher)

TEST(InputScriptTest, AScriptDrivesTheJoystickPressesButtonsAndTapsKeysAtItsTimes) {
    gSeen.clear();
    testing_support::TestWorld world;
    // The script presses Sell, a button the scene does not have, so errors are part of the
    // expected outcome.
    world.ExpectErrors();
    world.LoadText(
        R"({"name": "t", "nodes": [{"name": "W", "components": [{"type": "BackWatcher"}]},
        {"name": "C", "components": [{"type": "Canvas"}], "children": [
          {"name": "Stick", "components": [{"type": "UiRect", "_anchoredPosition": [-400, 0]}, {"type": "Joystick"}]},
          {"name": "Buy", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    int clicks = 0;
    double clickedAt = 0;
    engine::UiSystem::Current().Find<engine::Button>("Buy")->OnClick().Add([&] {
        ++clicks;
        clickedAt = engine::Time::GameTime();
    });
    engine::InputScript script;
    std::string errors;
    ASSERT_TRUE(engine::ParseInputScript(R"({"events": [
        {"time": 0.5, "joystick": [0.6, -0.8]},
        {"time": 1.0, "press": "Buy"},
        {"time": 1.0, "press": "Sell"},
        {"time": 1.5, "key": "Escape"},
        {"time": 2.0, "joystick": null}]})",
                                         "s.json", script, errors))
        << errors;
    // Play is called before any game time is advanced, so script times and GameTime line up, which
    // the check of clickedAt relies on.
    world.Engine().GetService<engine::InputScriptPlayer>().Play(script);
    auto* stick = engine::UiSystem::Current().Find<engine::Joystick>("Stick");

    // 0.45 s stays short of the first event at 0.5 s; the next advance reaches 0.55 s, and the one
    // after it 1.05 s, past both presses.
    world.AdvanceGame(0.45);
    EXPECT_EQ(stick->Horizontal(), 0);
    world.AdvanceGame(0.1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.6f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.8f);
    world.AdvanceGame(0.5);
    EXPECT_EQ(clicks, 1);
    // Events take effect in a frame, not between frames, so the click may come up to a 60th of a
    // second late; the tiny extra absorbs rounding.
    EXPECT_NEAR(clickedAt, 1.0, 1.0 / 60 + 1e-6) << "in the first frame at or after its time";
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[1].find("input script 's.json': line 4: the press of 'Sell'"),
              std::string::npos)
        << world.Errors()[1];
    // Reaches about 2.05 s, passing both the Escape tap at 1.5 s and the null joystick event at
    // 2.0 s.
    world.AdvanceGame(1.0);
    EXPECT_EQ(stick->Horizontal(), 0) << "handed back to the devices";
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_NE(gSeen[0].find("back down"), std::string::npos);
    EXPECT_NE(gSeen[1].find("back up"), std::string::npos) << "a tap lasts one frame";
    EXPECT_TRUE(world.Engine().GetService<engine::InputScriptPlayer>().Finished());
    // The failed press is counted but does not stop the script: the events after it still ran.
    EXPECT_EQ(world.Engine().GetService<engine::InputScriptPlayer>().FailedPresses(), 1u);
}

}  // namespace

/*
 * Checks how a joystick turns fingers, keys, a gamepad and a script into two axes, and how its
 * handle follows. The fixture loads a canvas with one joystick and its handle, and the tests feed
 * Input and read the axes back. Finger and key cases step the world before reading; the gamepad
 * and script checks read straight after feeding. Input is in screen pixels with y downwards, while
 * axes and handle offsets have y upwards.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/need.h"
#include "tests/support/test_world.h"

namespace {

using engine::Key;
using engine::Vec2;

// A joystick 200 units wide at the screen's centre (640, 360): its base radius is 100 pixels.
class JoystickTest : public ::testing::Test {
protected:
    // extraFields is spliced into the Joystick's JSON object right after its _handle member, so a
    // non-empty value must begin with a comma.
    void Load(const char* extraFields = "") {
        world.LoadText(
            std::string(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
            "children": [{"name": "Stick", "components": [{"type": "UiRect", "_sizeDelta": [200, 200]},
              {"type": "Image"}, {"type": "Joystick", "_handle": "C/Stick/Handle")") +
            extraFields + R"(}],
              "children": [{"name": "Handle", "components": [{"type": "UiRect", "_sizeDelta": [60, 60]},
                {"type": "Image"}]}]}]}]})");
        stick = engine::UiSystem::Current().Find<engine::Joystick>("Stick");
    }
    engine::Input& input() { return world.Engine().GetService<engine::Input>(); }
    Vec2 Axes() const { return {stick->Horizontal(), stick->Vertical()}; }
    Vec2 Handle() {
        return Need(engine::UiSystem::Current().Find<engine::UiRect>("C/Stick/Handle"), "Handle")
            .AnchoredPosition();
    }
    static void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }

    testing_support::TestWorld world;
    engine::Joystick* stick = nullptr;
};

struct DragCase {
    const char* what;
    Vec2 finger;
    Vec2 axes;
};

TEST_F(JoystickTest, AFingerDragGivesAxesInBaseRadiiLimitedToLengthOne) {
    Load();
    // Axes are the finger's offset from the centre divided by 100, with y flipped. (690, 360)
    // gives 50 / 100 = 0.5; (740, 460) gives (1, -1), whose length of about 1.414 is scaled back
    // to 1, leaving 0.7071 on each axis.
    const DragCase cases[] = {
        {"half a radius to the right", {690, 360}, {0.5f, 0}},
        {"a full radius up (screen y grows downwards)", {640, 260}, {0, 1}},
        {"far beyond the base: held at the edge", {940, 360}, {1, 0}},
        {"down-right beyond the base: the direction kept", {740, 460}, {0.7071f, -0.7071f}},
    };
    // Pressing exactly at the centre means no deflection yet; the cases then move this same finger
    // without lifting it.
    input().PressPointer(1, {640, 360});
    world.Step();
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        input().MovePointer(1, c.finger);
        world.Step();
        ExpectNear(Axes(), c.axes);
        ExpectNear(Handle(), c.axes * 100.0f);  // the handle follows within one radius
    }
    input().ReleasePointer(1, {740, 460});
    world.Step();
    ExpectNear(Axes(), {0, 0});
    ExpectNear(Handle(), {0, 0});
}

struct KeyCase {
    std::vector<Key> held;
    Vec2 axes;
};

TEST_F(JoystickTest, KeysAndAGamepadDriveItWithoutAFingerAndAScriptOverridesThem) {
    Load();
    const KeyCase cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::W, Key::D}, {0.7071f, 0.7071f}},
        {{Key::Down, Key::Left}, {-0.7071f, -0.7071f}},
        {{Key::A, Key::D}, {0, 0}},
        {{}, {0, 0}},
    };
    for (const KeyCase& c : cases) {
        for (Key k : c.held) input().SetKey(k, true);
        world.Step();
        ExpectNear(Axes(), c.axes);
        // Keys are let go before the next case, or they would add to its direction; the empty case
        // at the end confirms that nothing lingers.
        for (Key k : c.held) input().SetKey(k, false);
    }

    // W stays down for the rest of the test, so each stronger source has to beat a live key and
    // not just silence.
    input().SetKey(Key::W, true);
    input().SetGamepadConnected(true);
    input().SetGamepadStick({0.6f, 0});
    // (0.6 - 0.2) / (1 - 0.2) = 0.5, so the axis starts from zero at the edge of the dead zone
    // instead of jumping to 0.2.
    ExpectNear(Axes(), {0.5f, 0});  // beyond the stick's dead zone of 0.2, rescaled
    input().SetGamepadStick({0.1f, 0});
    ExpectNear(Axes(), {0, 1});  // a resting gamepad leaves it to the keys
    input().SetScriptedStick(Vec2{-0.25f, 0.5f});
    ExpectNear(Axes(), {-0.25f, 0.5f});

    // 50 pixels below the centre, hence -0.5 on the vertical axis, while script, gamepad and W are
    // all still set.
    input().PressPointer(1, {640, 410});
    world.Step();
    ExpectNear(Axes(), {0, -0.5f});  // a finger wins over everything
}

TEST_F(JoystickTest, SnappedAxesReadWholeDirectionsAndTheHandleRangeOnlyMovesTheHandle) {
    Load(R"(, "_snapX": true, "_snapY": true, "_handleRange": 0.5)");
    // The offsets are (90, 30), (70, 60) and (-10, 10) with y upwards. At about 18 degrees the
    // first drops its vertical part; the other two, near 45 degrees, keep both. The last shows
    // that even a small deflection reads as a whole step.
    const DragCase cases[] = {
        {"mostly right", {730, 330}, {1, 0}},
        {"diagonal", {710, 300}, {1, 1}},
        {"a little up-left", {630, 350}, {-1, 1}},
    };
    input().PressPointer(1, {640, 360});
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        input().MovePointer(1, c.finger);
        world.Step();
        ExpectNear(Axes(), c.axes);
    }
    input().MovePointer(1, {840, 360});
    world.Step();
    // The finger is 200 pixels out, which is limited to length one; the range of 0.5 then puts the
    // handle at 0.5 * 100 = 50.
    ExpectNear(Handle(), {50, 0});
}

// W is held, which would read (0, 1) on a visible joystick; hiding the node gives zero at once,
// without a step.
TEST_F(JoystickTest, AHiddenJoystickReadsZero) {
    Load();
    input().SetKey(Key::W, true);
    world.Scene().Find("C/Stick")->SetActive(false);
    ExpectNear(Axes(), {0, 0});
}

}  // namespace

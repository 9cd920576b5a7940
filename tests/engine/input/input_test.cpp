/*
 * Checks what game code sees of keys and pointers frame by frame, and which pointer counts as the
 * primary one. Tests feed the current Input directly and step the world; InputWatcher, loaded from
 * scene text, appends one string to gSeen per frame update. LateFeeder covers input that arrives
 * in the middle of a frame, after the watcher has already run.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/reflect/component_registry.h"
#include "tests/support/test_world.h"

namespace {

using engine::Key;

std::vector<std::string> gSeen;

// Writes what it sees of the back key and the primary pointer in every frame update.
class InputWatcher final : public engine::Component {
    ENGINE_COMPONENT(InputWatcher)
protected:
    void OnUpdate() override {
        const engine::Input& in = engine::Input::Current();
        std::string s;
        if (in.BackPressed()) s += "back ";
        if (in.PointerPressedThisFrame()) s += "pressed ";
        if (in.PointerHeld()) s += "held ";
        if (in.PointerReleasedThisFrame()) s += "released ";
        gSeen.push_back(s);
    }
};
ENGINE_REGISTER_COMPONENT(InputWatcher)

// Feeds the back key from inside a frame, after the components' updates, as a script does.
class LateFeeder final : public engine::Service {
public:
    // Clearing the flag makes this a single key press; the key is never released, so it stays held
    // afterwards.
    void Update(float /*dt*/) override {
        if (feed) engine::Input::Current().SetKey(Key::Escape, true);
        feed = false;
    }
    bool feed = false;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        world.LoadText(
            R"({"name": "t", "nodes": [{"name": "W", "components": [{"type": "InputWatcher"}]}]})");
    }
    engine::Input& input() { return engine::Input::Current(); }
    testing_support::TestWorld world;
};

TEST_F(InputTest, PressesAndReleasesLastOneFrameAndFeedingDuringAFrameCountsForTheNext) {
    input().PressPointer(engine::Input::kMouse, {10, 10});
    world.Step(2);
    input().ReleasePointer(engine::Input::kMouse, {12, 10});
    world.Step();
    world.Engine().GetService<LateFeeder>().feed = true;
    world.Step(3);
    // One entry per frame: two steps with the pointer down, one for the release, then three around
    // the fed key. The first of those three is empty because Escape went down after the watcher's
    // update; the next frame reports it, and the last does not although the key is still held.
    EXPECT_EQ(gSeen,
              (std::vector<std::string>{"pressed held ", "held ", "released ", "", "back ", ""}));
    EXPECT_TRUE(input().GetKey(Key::Escape)) << "still held after its first frame";
}

TEST_F(InputTest, ThePrimaryPointerIsTheMouseOrElseTheOldestTouch) {
    input().PressPointer(2, {100, 100});
    input().PressPointer(3, {200, 200});
    EXPECT_EQ(input().Primary()->id, 2);
    input().ReleasePointer(2, {100, 100});
    world.Step();
    EXPECT_EQ(input().Primary()->id, 3);
    input().PressPointer(engine::Input::kMouse, {5, 5});
    EXPECT_EQ(input().Primary()->id, engine::Input::kMouse);
    // Touch 3 and the mouse; touch 2 went with the step after its release.
    EXPECT_EQ(input().Pointers().size(), 2u);
    input().ReleasePointer(engine::Input::kMouse, {5, 5});
    world.Step();
    // A mouse that moves with no button down does not take the primary role from touch 3.
    input().MovePointer(engine::Input::kMouse, {50, 60});
    EXPECT_EQ(input().Primary()->id, 3);
    input().ReleasePointer(3, {1, 1});
    world.Step();
    EXPECT_EQ(input().Primary(), nullptr);
    // The last touch ended at (1, 1), yet with no pointer down the position is the mouse's (50,
    // 60).
    EXPECT_EQ(input().PointerPosition().y, 60) << "where the mouse hovers";
}

}  // namespace

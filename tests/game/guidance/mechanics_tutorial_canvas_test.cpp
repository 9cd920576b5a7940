// The gesture hint of the side mechanics: shown with its finger and text pressing in and out from
// START_MECHANIC_TUTORIAL, hidden with both back at rest on END_MECHANIC_TUTORIAL; the level's
// own hint does so too.

#include "game/guidance/mechanics_tutorial_canvas.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "tests/game/core/level_scene_fixture.h"
#include "tests/support/test_world.h"

namespace {

using game::MechanicsTutorialCanvas;

TEST(MechanicsTutorialCanvas, PressesInAndOutWhileAMechanicRuns) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Hint", "components": [{"type": "MechanicsTutorialCanvas",
            "_selfCanvas": "/Hint/Canvas", "_fingerTransform": "/Hint/Canvas/Finger",
            "_textTransform": "/Hint/Canvas/Text"}],
         "children": [{"name": "Canvas", "children": [{"name": "Finger"}, {"name": "Text"}]}]}]})");
    world.Step();
    engine::Node& canvas = *world.Scene().Find("Hint/Canvas");
    engine::Node& finger = *world.Scene().Find("Hint/Canvas/Finger");
    engine::Node& text = *world.Scene().Find("Hint/Canvas/Text");
    EXPECT_FALSE(canvas.ActiveSelf());
    auto& bus = engine::EventBus::Instance();
    bus.Broadcast(game::MessagesKeys::START_MECHANIC_TUTORIAL);
    EXPECT_TRUE(canvas.ActiveSelf());
    world.AdvanceGame(MechanicsTutorialCanvas::kStepSeconds + 0.25);  // pressed, pausing
    EXPECT_NEAR(finger.LocalScale().x, MechanicsTutorialCanvas::kPressScale, 0.02f);
    EXPECT_NEAR(text.LocalScale().x, MechanicsTutorialCanvas::kPressScale, 0.02f);
    world.AdvanceGame(MechanicsTutorialCanvas::kStepSeconds * 1.25);  // back at rest
    EXPECT_NEAR(finger.LocalScale().x, 1.0f, 0.02f);
    world.AdvanceGame(MechanicsTutorialCanvas::kStepSeconds * 0.75);  // pressing again
    EXPECT_LT(finger.LocalScale().x, 0.95f) << "it repeats";
    bus.Broadcast(game::MessagesKeys::END_MECHANIC_TUTORIAL);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_EQ(finger.LocalScale().x, 1.0f);
    world.AdvanceGame(0.5);
    EXPECT_EQ(text.LocalScale().x, 1.0f) << "paused, not pressing in the background";
}

// The level's hint answers the hammer's and the drill's broadcasts: it is placed and heard.
class LevelMechanicsHint : public game_tests::LevelSceneTest {};

TEST_F(LevelMechanicsHint, ComesUpWithAMechanicAndGoesWithIt) {
    Start();
    world.Step(2);
    EXPECT_FALSE(Shown("/MechanicsHint/Hint"));
    auto& bus = engine::EventBus::Instance();
    bus.Broadcast(game::MessagesKeys::START_MECHANIC_TUTORIAL);
    EXPECT_TRUE(Shown("/MechanicsHint/Hint"));
    bus.Broadcast(game::MessagesKeys::END_MECHANIC_TUTORIAL);
    EXPECT_FALSE(Shown("/MechanicsHint/Hint"));
}

}  // namespace

// The movement hint: shown on the first level when started directly or by the map, never past
// the first level or once passed.

#include "game/guidance/movement_tutorial_canvas.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::MovementTutorialCanvas;

class MovementTutorialTest : public ::testing::Test {
protected:
    MovementTutorialCanvas& Load() {
        world.LoadText(R"({"name": "t", "nodes": [{"name": "Hint",
            "components": [{"type": "MovementTutorialCanvas", "_selfCanvas": "/Hint/Canvas"}],
            "children": [{"name": "Canvas", "active": false}]}]})");
        return *world.Scene().Find("Hint")->GetComponent<MovementTutorialCanvas>();
    }
    bool Shown() { return world.Scene().Find("Hint/Canvas")->ActiveSelf(); }
    testing_support::TestWorld world;
};

TEST_F(MovementTutorialTest, TheMapsClosingStartsItOnTheFirstLevel) {
    MovementTutorialCanvas& hint = Load();
    EXPECT_FALSE(Shown());
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::START_MOVEMENT_TUTORIAL);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint.IsStarted());
    hint.CompleteTutorial();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(DataController::IsMovementTutorialPassed());
    EXPECT_FALSE(hint.Enabled());
}

TEST_F(MovementTutorialTest, PastTheFirstLevelOrOncePassedItNeverShows) {
    for (const auto& [level, passed] : {std::pair{2, false}, std::pair{0, true}}) {
        SCOPED_TRACE(level);
        DataController::SetLevel(level);
        DataController::SetIsMovementTutorialPassed(passed);
        MovementTutorialCanvas& hint = Load();
        hint.StartTutorial();
        engine::EventBus::Instance().Broadcast(game::MessagesKeys::START_MOVEMENT_TUTORIAL);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(hint.IsStarted());
        EXPECT_TRUE(DataController::IsMovementTutorialPassed());
        world.Scene().DestroyImmediate(*world.Scene().Find("Hint"));
    }
}

}  // namespace

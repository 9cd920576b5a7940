// The screen fader: the opening fade-out of every level scene, fade-ins with their callbacks,
// and the fade that ends a level scene before it is loaded again.

#include <cmath>

#include "engine/events/event_bus.h"
#include "game/core/messages_keys.h"
#include "game/ui/fade_canvas.h"
#include "game/ui/ui_controller.h"
#include "tests/game/core/level_scene_fixture.h"
#include "tests/game/support/recorders.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

// Moves game time forward by hand and reads what the HUD's fader shows: the alpha of its image and
// whether its canvas is active. A fade runs linearly for one second, so the tests stop partway to
// check the value and then step slightly past the end. FadeTest loads the HUD alone and starts
// fades through the controller or the event bus. LevelEndFadeTest starts a whole level scene
// instead, because there the end of the fade leads to a reload.
void ReloadTheScene() {}

class FadeTest : public HudTest {
protected:
    float Alpha() { return Get<engine::Image>("/HUD/Fader/Image").Alpha(); }
    bool Covering() { return Get<engine::Canvas>("/HUD/Fader").IsActiveAndEnabled(); }
    game::UIController& Controller() { return Get<game::UIController>("/HUD"); }

    game_tests::LogRecorder log;
};

TEST_F(FadeTest, EveryLevelSceneOpensByFadingInFromTheFullScreenImage) {
    LoadHud();
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    world.AdvanceGame(0.5);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f) << "linear";
    EXPECT_TRUE(Covering());
    // 0.5 + 0.52 makes 1.02 s, just past the one-second end, so rounding in the time steps cannot
    // leave the fade unfinished.
    world.AdvanceGame(0.52);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Covering()) << "the fader's canvas is hidden once the scene shows";
    EXPECT_FALSE(ui().IsOverUi({640, 360})) << "and no longer takes presses";
}

TEST_F(FadeTest, FadeInCoversTheScreenInASecondAndThenCallsBack) {
    LoadHud();
    // The opening fade must be over first, so that the fade-in starts from alpha 0 with the canvas
    // hidden.
    world.AdvanceGame(1.1);
    int calls = 0;
    Controller().FadeIn([&calls] { ++calls; });
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    world.AdvanceGame(0.5);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // 0.5 + 0.45 is 0.95 s, still short of the end. The 0.07 that follows makes 1.02 s and crosses
    // it, which brackets the moment of the callback.
    world.AdvanceGame(0.45);
    EXPECT_EQ(calls, 0) << "not before the screen is covered";
    world.AdvanceGame(0.07);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Covering()) << "it stays covered for what the callback loads";
    world.AdvanceGame(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeTest, FadeInWithoutACallbackOnlyFades) {
    LoadHud();
    world.AdvanceGame(1.1);
    // Drops whatever loading and the opening fade logged, so the count below covers this fade-in
    // alone.
    log.Clear();
    Controller().FadeIn({});
    world.AdvanceGame(1.1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(log.Count(" CALLBACK"), 1) << "the diagnostic line names no callback";
}

TEST_F(FadeTest, TheDiagnosticLineNamesTheCallbacksType) {
    LoadHud();
    log.Clear();
    Controller().FadeIn(&ReloadTheScene);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
    // The type's name follows the prefix with no separator. No time is advanced before the check,
    // so the line has to be written by the call itself.
    EXPECT_EQ(log.Lines()[0].text, " CALLBACKvoid (*)()");
}

TEST_F(FadeTest, AFadeInDuringTheOpeningFadeOutIsNotCutShortByIt) {
    LoadHud();
    // At 0.6 s the opening fade is still running, with alpha near 0.4.
    world.AdvanceGame(0.6);
    bool called = false;
    Controller().FadeIn([&called] { called = true; });
    world.AdvanceGame(0.6);
    EXPECT_TRUE(Covering()) << "the fade-out's end must not hide the fader mid fade-in";
    // By now 1.2 s have passed since the load, beyond the opening fade's own end. Alpha 0.6 also
    // shows that the fade-in restarted from 0: going on from 0.4 would give about 0.76.
    EXPECT_NEAR(Alpha(), 0.6f, 0.02f);
    world.AdvanceGame(0.42);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(FadeTest, FadeInHeardOnTheBusWhileEnabled) {
    LoadHud();
    world.AdvanceGame(1.1);
    bool called = false;
    auto& bus = engine::EventBus::Instance();
    // The message carries the callback itself, so a broadcaster needs no reference to the
    // controller.
    bus.Broadcast(game::MessagesKeys::FADE_IN, [&called] { called = true; });
    world.AdvanceGame(1.05);
    EXPECT_TRUE(called);

    Node("/HUD").SetActive(false);
    EXPECT_FALSE(bus.HasName(game::MessagesKeys::FADE_IN)) << "it stops listening when disabled";
}

// The loader's reload after the scene's last stage waits for the fader.
class LevelEndFadeTest : public game_tests::LevelSceneTest {};

TEST_F(LevelEndFadeTest, AfterTheLastStageTheScreenFadesOutBeforeTheSceneIsLoadedAgain) {
    Start({{"level", 3}, {"stage", 3}, {"additionalMechanic_3", 1}});
    world.AdvanceGame(1.1);
    engine::Image& fader = *world.Scene().Find("/HUD/Fader/Image")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fader.Alpha(), 0);
    // Becomes empty when the image is destroyed, which tells a reloaded scene from the old one
    // although the path is the same.
    engine::Weak<engine::Image> firstPass = &fader;

    game::DataController::SetLevel(4);
    game::DataController::SetStage(4);
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::NEXT_LEVEL_CLICKED);
    world.AdvanceGame(0.5);
    // Comes before the next read because fader is a plain reference, valid only as long as the
    // first scene's image exists.
    ASSERT_TRUE(firstPass);
    EXPECT_NEAR(fader.Alpha(), 0.5f, 0.02f);
    world.AdvanceGame(0.52);
    world.Step();
    EXPECT_FALSE(firstPass) << "loaded again once covered";
    engine::Image& next = *world.Scene().Find("/HUD/Fader/Image")->GetComponent<engine::Image>();
    // Not exactly 1, as the new scene's opening fade may already have advanced a little.
    EXPECT_GT(next.Alpha(), 0.9f) << "and the new pass opens covered, fading in";
}

}  // namespace
}  // namespace ui_test

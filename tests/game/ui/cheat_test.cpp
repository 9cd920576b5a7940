// The debug panel: in debug builds it gives parts, hides and shows the UI, switches ads and
// skips a stage; release builds do not have it at all.

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/core/data_controller.h"
#include "tests/game/core/level_scene_fixture.h"
#include "tests/game/player/player_scene.h"

#ifndef NDEBUG
#include "game/ui/cheat.h"
#include "game/ui/resource_counter.h"
#endif

namespace ui_test {
namespace {

// Compiled in both kinds of build: debug builds use it to work the panel, release builds to show
// that the panel is absent.
class CheatInLevelScene : public game_tests::LevelSceneTest {
protected:
    engine::UiSystem& ui() { return engine::UiSystem::Current(); }
    bool CanvasOn(const std::string& path) {
        return Node(path).GetComponent<engine::Canvas>()->IsActiveAndEnabled();
    }
    // A failed ASSERT here leaves only this helper, and the calling test carries on. Call it after
    // Start, which provides the scene holding the panel.
    void OpenPanel() {
        world.AdvanceGame(1.05);  // the opening fade covers the panel too
        ASSERT_TRUE(ui().PressButton("/Cheat/Toggle"));
    }
};

#ifndef NDEBUG

TEST_F(CheatInLevelScene, HidesEveryCanvasButItsOwnAndShowsThemAgainAsTheyWere) {
    Start({{"firstLevelMap", 1}});
    OpenPanel();
    // Turned off before the panel acts, to tell restoring the earlier state from simply enabling
    // each canvas.
    Node("/HUD/Fader").GetComponent<engine::Canvas>()->SetEnabled(false);  // hidden already
    ASSERT_TRUE(CanvasOn("/HUD/Screen"));
    ASSERT_TRUE(CanvasOn("/NoAdsCanvas"));

    ASSERT_TRUE(ui().PressButton("/Cheat/Buttons/DisableUI"));
    EXPECT_FALSE(CanvasOn("/HUD/Screen"));
    EXPECT_FALSE(CanvasOn("/HUD/Settings"));
    EXPECT_FALSE(CanvasOn("/NoAdsCanvas"));
    EXPECT_TRUE(CanvasOn("/Cheat")) << "the panel stays to bring them back";

    ASSERT_TRUE(ui().PressButton("/Cheat/Buttons/EnableUI"));
    EXPECT_TRUE(CanvasOn("/HUD/Screen"));
    EXPECT_TRUE(CanvasOn("/HUD/Settings"));
    EXPECT_TRUE(CanvasOn("/NoAdsCanvas"));
    // Asks for the canvas's own flag, the one cleared above, rather than CanvasOn, which also
    // depends on the node being active.
    EXPECT_FALSE(Node("/HUD/Fader").GetComponent<engine::Canvas>()->Enabled())
        << "only what the panel hid comes back";
}

TEST_F(CheatInLevelScene, SwitchesAdvertisementsOffAndOn) {
    Start({{"firstLevelMap", 1}});
    OpenPanel();
    game::AdsManager& ads = game::AdsManager::Instance();
    // Both buttons are judged by what the ads manager reports, so the test does not depend on an
    // advertisement being shown.
    ASSERT_TRUE(ui().PressButton("/Cheat/Buttons/DisableAds"));
    EXPECT_TRUE(ads.IsAdsRemoved());
    ASSERT_TRUE(ui().PressButton("/Cheat/Buttons/EnableAds"));
    EXPECT_FALSE(ads.IsAdsRemoved());
}

TEST_F(CheatInLevelScene, SkipsToTheNextStage) {
    Start({{"firstLevelMap", 1}, {"additionalMechanic_0", 1}, {"additionalMechanic_1", 1}});
    OpenPanel();
    ASSERT_EQ(ShownStage(), 0);
    ASSERT_TRUE(ui().PressButton("/Cheat/Buttons/NextLevel"));
    // The saved level and stage are checked apart from the stage in the scene, because the button
    // has to move both from 0 to 1.
    EXPECT_EQ(game::DataController::Level(), 1);
    EXPECT_EQ(game::DataController::Stage(), 1);
    EXPECT_EQ(ShownStage(), 1);
    EXPECT_TRUE(Shown(StagePath(1, "BuildingLevel")));
}

TEST(CheatGivesParts, FiveAtATimeIntoThePlayersStackAndOntoTheResourcePanel) {
    testing_support::TestWorld world;
    // Uses a small scene with the player, the HUD and the panel instead of a whole level. The
    // added text begins with a comma because it continues the scene's list of nodes.
    player_test::PlayerScene scene(world, R"(,
        {"name": "HUD", "prefab": "prefabs/ui/hud.prefab.json"},
        {"name": "Cheat", "prefab": "prefabs/ui/cheat_panel.prefab.json"})");
    world.AdvanceGame(1.05);
    engine::UiSystem& ui = engine::UiSystem::Current();
    ASSERT_TRUE(ui.PressButton("/Cheat/Toggle"));
    ASSERT_TRUE(ui.PressButton("/Cheat/Buttons/AddBricks"));
    ASSERT_TRUE(ui.PressButton("/Cheat/Buttons/AddWood"));
    // The two kinds are counted separately, so one press of each button must leave five bricks and
    // five planks, ten parts in all.
    EXPECT_EQ(scene.Carrier().Parts(game::PartType::Brick).size(), 5u);
    EXPECT_EQ(scene.Carrier().Parts(game::PartType::Plank).size(), 5u);
    // Builds the counter's path from the kind, so "Brick" reads
    // /HUD/Screen/Resources/BrickCounter.
    auto count = [&](const char* kind) {
        return world.Scene()
            .Find(std::string("/HUD/Screen/Resources/") + kind + "Counter")
            ->GetComponent<game::ResourceCounter>()
            ->Count();
    };
    EXPECT_EQ(count("Brick"), 5);
    EXPECT_EQ(count("Plank"), 5);

    // The same button opened the panel above, so this second press must close it.
    ASSERT_TRUE(ui.PressButton("/Cheat/Toggle"));
    EXPECT_FALSE(world.Scene().Find("/Cheat/Buttons")->ActiveSelf()) << "the toggle folds it";
}

#else

TEST_F(CheatInLevelScene, IsNotInReleaseBuilds) {
    Start({{"firstLevelMap", 1}});
    // Find returns null for a missing node, so this checks that the panel is left out of the scene
    // and not just hidden.
    EXPECT_EQ(world.Scene().Find("/Cheat"), nullptr);
}

#endif

}  // namespace
}  // namespace ui_test

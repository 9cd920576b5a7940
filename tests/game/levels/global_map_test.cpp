// The global map: opening on a level, the marks' states and taps, the play button and what its
// closing sends, and the level-data errors the map refuses.

#include "game/levels/global_map_canvas.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/localisation/localisation.h"
#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/map_level_mark.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::GlobalMapCanvas;
using game::LevelMarkState;
using game::MapLevelMark;
using game::MessagesKeys;
using Names = std::vector<std::string>;

// Drives the global map through its life: opening on a level, tapping marks, and closing to start
// play. Opening gives the marks their states and locks movement; a tap makes a mark the current
// one and decides whether the play button shows; closing completes the current mark, sends its
// events at once and leaves the screen to fade. This fixture loads a bare map of four marks for
// the logic, while ShippedMapTest loads the real prefab for looks, timing and scrolling. Both
// record the broadcast events, whose order is part of what is checked.
class GlobalMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadMap(R"("/Map/Screen/M0", "/Map/Screen/M1", "/Map/Screen/M2", "/Map/Screen/M3")",
                R"({"name": "M0", "components": [{"type": "MapLevelMark", "_level": 0}]},
                   {"name": "M1", "components": [{"type": "MapLevelMark", "_level": 1}]},
                   {"name": "M2", "components": [{"type": "MapLevelMark", "_level": 2}]},
                   {"name": "M3", "components": [{"type": "MapLevelMark", "_level": 3}]})");
    }
    // Both arguments are pasted into the scene text as they are, so they must be valid JSON
    // fragments. The marks must not be empty, because a comma and the Play node follow them
    // directly.
    void LoadMap(const std::string& marksList, const std::string& marks) {
        world.LoadText(R"({"name": "t", "nodes": [{"name": "Map",
            "components": [{"type": "GlobalMapCanvas", "_marksList": [)" +
                       marksList + R"(],
                "_selfCanvas": "/Map/Screen", "_playButton": "/Map/Screen/Play"}],
            "children": [{"name": "Screen", "children": [)" +
                       marks + R"(, {"name": "Play"}]}]}]})");
        map = world.Scene().Find("Map")->GetComponent<GlobalMapCanvas>();
    }
    // Finds a mark by node name, so the number in the name has to match its _level. A level
    // without such a node would dereference null.
    MapLevelMark& Mark(int level) {
        return *world.Scene()
                    .Find("Map/Screen/M" + std::to_string(level))
                    ->GetComponent<MapLevelMark>();
    }
    bool ScreenShown() { return world.Scene().Find("Map/Screen")->ActiveSelf(); }

    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    GlobalMapCanvas* map = nullptr;
};

TEST_F(GlobalMapTest, OpensHiddenAndShowsTheLevelsMarkAsActive) {
    // The scene text does not mark the screen inactive, so it is the canvas that hides it when it
    // loads.
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(map->IsPlayButtonShown());
    // Opens through the event rather than by calling Open, which covers the map's subscription
    // too. The argument is the level index.
    engine::EventBus::Instance().Broadcast(MessagesKeys::OPEN_GLOBAL_MAP, 3);
    EXPECT_TRUE(map->IsOpen());
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(DataController::IsGlobalMapOpen());
    EXPECT_EQ(Mark(3).CurrentState(), LevelMarkState::Active);
    EXPECT_EQ(DataController::GetLevelMarkState(3), LevelMarkState::Active);
    // Level 2 lies below the opened one but was not saved as completed, so it stays closed;
    // opening a level does not complete those before it.
    EXPECT_EQ(Mark(2).CurrentState(), LevelMarkState::Closed);
    EXPECT_EQ(events.Names(), (Names{"OPEN_GLOBAL_MAP", "LOCK_MOVEMENT"}));
}

TEST_F(GlobalMapTest, TappingTheActiveMarkShowsPlayAndAClosedMarkHidesItAgain) {
    map->Open(2);
    // Supplies the single STOP_POINTING counted below; the later taps on marks 2 and 3 add none.
    Mark(0).HandleButtonClick();
    EXPECT_FALSE(map->IsPlayButtonShown());
    Mark(2).HandleButtonClick();
    EXPECT_TRUE(map->IsPlayButtonShown());
    // A closed mark still becomes the current one. It takes over from mark 2, which is why the
    // play button goes away.
    Mark(3).HandleButtonClick();
    EXPECT_FALSE(map->IsPlayButtonShown());
    EXPECT_EQ(MapLevelMark::CurrentMark(), &Mark(3));
    Mark(2).HandleButtonClick();
    EXPECT_TRUE(map->IsPlayButtonShown());
    EXPECT_EQ(events.Count(MessagesKeys::STOP_POINTING), 1) << "only marks 0 and 1 stop it";
    EXPECT_EQ(events.LastArgs(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP),
              (engine::Value::Array{true}));
}

TEST_F(GlobalMapTest, PlayClosesTheMapOnceAndCompletesTheEnteredMarkAtOnce) {
    map->Open(2);
    // Makes mark 2 current, which is what lets Close complete it.
    Mark(2).HandleButtonClick();
    // Drops the events of opening and tapping, so the list below holds just what the two Close
    // calls send.
    events.Clear();
    map->Close();
    map->Close();  // pressed again during the fade
    EXPECT_EQ(events.Names(),
              (Names{"UNLOCK_MOVEMENT", "next_level_clicked", "GLOBAL_MAP_CLOSED"}));
    // From here to the fade, the checks run without advancing time: the saved state, the button
    // and the current mark change within Close itself.
    EXPECT_FALSE(DataController::IsGlobalMapOpen());
    EXPECT_EQ(DataController::GetLevelMarkState(2), LevelMarkState::Completed);
    EXPECT_FALSE(map->IsPlayButtonShown());
    EXPECT_EQ(MapLevelMark::CurrentMark(), nullptr);
    // A completed mark, or any mark of a closing map, ignores taps.
    Mark(3).HandleButtonClick();
    EXPECT_EQ(MapLevelMark::CurrentMark(), nullptr);
    EXPECT_TRUE(ScreenShown()) << "fading out";
    world.AdvanceGame(GlobalMapCanvas::kCloseFadeSeconds + 0.05);
    EXPECT_FALSE(ScreenShown());

    // Reopening brings the map back to accepting taps, so a tap that mark 2 ignores now is ignored
    // because of its completed state.
    map->Open(3);
    Mark(2).HandleButtonClick();
    EXPECT_EQ(MapLevelMark::CurrentMark(), nullptr) << "completed marks cannot be tapped";
}

TEST_F(GlobalMapTest, ReopeningDuringTheFadeKeepsTheMapShown) {
    map->Open(1);
    map->Close();
    // Reopens halfway through the fade and then waits until 1.5 seconds after Close. The first
    // fade would have hidden the screen by then had Open not cancelled its ending.
    world.AdvanceGame(0.5);
    map->Open(2);
    world.AdvanceGame(1.0);
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(map->IsOpen());
}

TEST_F(GlobalMapTest, ThePlayButtonShownWithoutASelectedMarkClosesWithoutCompletingOne) {
    map->OpenFirstLevel();
    // Shows the button with no mark tapped, so there is no current mark when Close runs. Close
    // then loads the current level and starts the movement tutorial instead of sending
    // next_level_clicked.
    engine::EventBus::Instance().Broadcast(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP, true);
    ASSERT_TRUE(map->IsPlayButtonShown());
    events.Clear();
    map->Close();
    EXPECT_EQ(events.Names(), (Names{"UNLOCK_MOVEMENT", "LOAD_CURRENT_LEVEL",
                                     "START_MOVEMENT_TUTORIAL", "GLOBAL_MAP_CLOSED"}));
    EXPECT_EQ(DataController::GetLevelMarkState(0), LevelMarkState::Active);
}

TEST_F(GlobalMapTest, ALevelWithoutAMarkLeavesTheMapClosed) {
    world.ExpectError("has no mark for level 7");
    map->Open(7);
    // A refused open must leave no half-open state: the flag, the screen, the stored value and the
    // movement lock all stay as they were. A lock sent here would have no Close to release it.
    EXPECT_FALSE(map->IsOpen());
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(DataController::IsGlobalMapOpen());
    EXPECT_EQ(events.Count(MessagesKeys::LOCK_MOVEMENT), 0);
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(world.Errors().back().find("no mark for level 7"), std::string::npos);
}

TEST_F(GlobalMapTest, AHiddenMapHearsNothing) {
    // Deactivates the canvas's own node, not just its screen, so that neither of the two opening
    // events reaches it.
    world.Scene().Find("Map")->SetActive(false);
    engine::EventBus::Instance().Broadcast(MessagesKeys::OPEN_GLOBAL_MAP, 1);
    engine::EventBus::Instance().Broadcast(MessagesKeys::SHOW_GLOBAL_MAP_FIRST_LEVEL);
    EXPECT_FALSE(map->IsOpen());
}

TEST(GlobalMapLevelData, TwoMarksForOneLevelAreRefusedAtLoad) {
    testing_support::TestWorld world;
    const std::string error =
        engine::LoadSceneText(world.Scene(), R"({"name": "t", "nodes": [{"name": "Map",
        "components": [{"type": "GlobalMapCanvas", "_marksList": ["/Map/S/A", "/Map/S/B"],
            "_selfCanvas": "/Map/S", "_playButton": "/Map/S/Play"}],
        "children": [{"name": "S", "children": [
            {"name": "A", "components": [{"type": "MapLevelMark", "_level": 1}]},
            {"name": "B", "components": [{"type": "MapLevelMark", "_level": 1}]},
            {"name": "Play"}]}]}]})",
                              "map.scene.json");
    // The index in the message counts from zero, so [1] is the second path in the list, where the
    // repeated level is first noticed.
    EXPECT_NE(error.find("map.scene.json: object 'Map': component GlobalMapCanvas: field "
                         "'_marksList[1]': a second mark for level 1"),
              std::string::npos)
        << error;
    // A refused load leaves nothing behind, not even the nodes that were valid.
    EXPECT_TRUE(world.Scene().Roots().empty());
}

// The map as shipped: its caption, scroll view, marks with their looks and panels.
class ShippedMapTest : public ::testing::Test {
protected:
    // Called by the tests instead of SetUp, so that a test can store mark states before the prefab
    // is loaded.
    void Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "GlobalMap", "prefab": "prefabs/levels/global_map.prefab.json"}]})");
        map = world.Scene().Find("GlobalMap")->GetComponent<GlobalMapCanvas>();
    }
    engine::Node& MarkNode(int level) {
        return *world.Scene().Find("GlobalMap/Screen/Scroll/Viewport/Content/Mark" +
                                   std::to_string(level));
    }
    MapLevelMark& Mark(int level) { return *MarkNode(level).GetComponent<MapLevelMark>(); }
    std::string Text(int level, const std::string& path) {
        return MarkNode(level).Find(path)->GetComponent<engine::Text>()->GetText();
    }
    engine::Color Look(int level) {
        return MarkNode(level).GetComponent<engine::Image>()->GetColor();
    }
    // Counts an inactive panel as zero, so a closed panel reads the same whether it was shrunk or
    // switched off.
    float PanelScale(int level, const char* panel) {
        const engine::Node* node = MarkNode(level).Find(panel);
        return node->ActiveSelf() ? node->LocalScale().x : 0.0f;
    }
    engine::Node& Play() { return *world.Scene().Find("GlobalMap/Screen/PlayButton"); }

    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    GlobalMapCanvas* map = nullptr;
};

TEST_F(ShippedMapTest, OpeningShowsTheCaptionAndEachStateItsOwnLook) {
    // Stored before loading, so marks 1 and 2 take their completed look from saved data and not
    // from a tap.
    DataController::SaveLevelMarkState(1, LevelMarkState::Completed);
    DataController::SaveLevelMarkState(2, LevelMarkState::Completed);
    Load();
    DataController::SetLevel(3);
    map->Open(3);
    EXPECT_EQ(
        world.Scene().Find("GlobalMap/Screen/Caption")->GetComponent<engine::Text>()->GetText(),
        engine::Translate("Level") + ": 4");
    // Compares the colours with one another rather than with fixed values, so the art may change
    // as long as the three states stay distinct.
    const engine::Color closed = Look(4), active = Look(3), completed = Look(2);
    EXPECT_NE(closed, active);
    EXPECT_NE(active, completed);
    EXPECT_NE(closed, completed);
    EXPECT_EQ(completed, Look(1));
    EXPECT_FALSE(MarkNode(2).GetComponent<engine::Button>()->Interactable());

    // Level indexes start at zero and the texts at one: mark 6 asks for level 7, as the caption
    // above shows 4 for level 3.
    Mark(6).HandleButtonClick();
    world.AdvanceGame(0.6);
    EXPECT_EQ(Text(6, "ClosedPanel/Text"), engine::Translate("Need Level") + ": 7");
    EXPECT_NEAR(PanelScale(6, "ClosedPanel"), 1.0f, 1e-4);
    EXPECT_FALSE(map->IsPlayButtonShown());

    Mark(3).HandleButtonClick();
    world.AdvanceGame(0.6);
    EXPECT_NEAR(PanelScale(6, "ClosedPanel"), 0.0f, 1e-4) << "the earlier panel closes";
    EXPECT_NEAR(PanelScale(3, "ActivePanel"), 1.0f, 1e-4);
    EXPECT_EQ(Text(3, "ActivePanel/Money"), "$1600");
    EXPECT_EQ(Text(3, "ActivePanel/Name"), engine::Translate("LevelCafe"));
    EXPECT_TRUE(map->IsPlayButtonShown());
    EXPECT_TRUE(engine::tween::IsTweening(Play())) << "the play button shakes";
}

TEST_F(ShippedMapTest, MarksComeInOneAfterAnotherAndOnlyTheActiveOneBounces) {
    Load();
    DataController::SetLevel(2);
    map->Open(2);
    // A moment chosen between the start of the second mark's entrance and that of the last.
    world.AdvanceGame(0.12);
    EXPECT_GT(MarkNode(1).LocalScale().x, 0.0f) << "the second mark has started";
    EXPECT_EQ(MarkNode(11).LocalScale().x, 0.0f) << "the last has not";
    // Twelve staggers and one entrance are enough for the last of the twelve marks to finish.
    world.AdvanceGame(GlobalMapCanvas::kMarkStaggerSeconds * 12 + MapLevelMark::kEntranceSeconds);
    for (int level = 1; level < 12; ++level)
        EXPECT_EQ(Mark(level).IsBouncing(), level == 2) << level;
    EXPECT_NEAR(MarkNode(5).LocalScale().x, 1.0f, 1e-4);
    EXPECT_EQ(events.Count(MessagesKeys::START_POINTING), 0) << "no pointer after level 0";

    // The tap stops the bounce at once, but the scale may be caught mid-bounce, so it gets 0.3
    // seconds to return to 1.
    Mark(2).HandleButtonClick();
    EXPECT_FALSE(Mark(2).IsBouncing()) << "a tap settles it";
    world.AdvanceGame(0.3);
    EXPECT_NEAR(MarkNode(2).LocalScale().y, 1.0f, 1e-4);
}

TEST_F(ShippedMapTest, TheFirstLevelsMarkIsPointedAtAfterItsEntrance) {
    Load();
    map->ActivateFirstMark();
    map->OpenFirstLevel();
    world.AdvanceGame(GlobalMapCanvas::kMarkStaggerSeconds + MapLevelMark::kEntranceSeconds + 0.1);
    // Stops the test here if the event was not sent, since the arguments read next would mean
    // nothing. The size check guards args[1] in the same way.
    ASSERT_EQ(events.Count(MessagesKeys::START_POINTING), 1);
    const engine::Value::Array args = events.LastArgs(MessagesKeys::START_POINTING);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], engine::Value(true));
}

TEST_F(ShippedMapTest, TheMapCentresOnTheLevelsMarkAndPlayShrinksTheMarksAndFadesOut) {
    Load();
    auto* scroll =
        world.Scene().Find("GlobalMap/Screen/Scroll")->GetComponent<engine::ScrollView>();
    // Every level's mark is brought fully into view; the middle ones to its centre.
    for (int level = 0; level < 12; ++level) {
        // Opens level after level with no Close and no time passing, so the scroll position has to
        // be right as soon as Open returns.
        map->Open(level);
        const engine::UnitRect bounds = scroll->BoundsInViewport(MarkNode(level));
        const engine::Vec2 view = scroll->ViewportSize();
        EXPECT_GE(bounds.min.y, 0.0f) << level;
        EXPECT_LE(bounds.max.y, view.y) << level;
        EXPECT_GE(bounds.min.x, 0.0f) << level;
        EXPECT_LE(bounds.max.x, view.x) << level;
        // Marks near the ends can be held off centre by the scroll limits, so centring is checked
        // on a middle one.
        if (level == 5) {
            EXPECT_NEAR(bounds.Center().y, view.y / 2, 1.0f);
        }
    }
    map->Open(9);
    // Lets the entrances finish first, so that the marks shrink from full size.
    world.AdvanceGame(2.0);
    Mark(9).HandleButtonClick();
    map->Close();
    // The marks shrink faster than the screen fades: at 0.6 they are gone while the screen still
    // has some alpha, and by 1.1 it is switched off.
    world.AdvanceGame(0.6);
    for (int level = 1; level < 12; ++level)
        EXPECT_NEAR(MarkNode(level).LocalScale().x, 0.0f, 1e-4) << level;
    EXPECT_GT(world.Scene().Find("GlobalMap/Screen")->GetComponent<engine::CanvasGroup>()->Alpha(),
              0.0f);
    world.AdvanceGame(0.5);
    EXPECT_FALSE(world.Scene().Find("GlobalMap/Screen")->ActiveSelf());
}

}  // namespace

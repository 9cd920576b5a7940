// The level scene's start and its stage flow, on the real level scene: which stage and which
// sub-level are built for the stored progress, the map's part in it, the next-level step within
// the scene and after its last stage, and the level-start report.

#include "game/core/level_loader.h"

#include <optional>

#include "engine/camera/virtual_camera.h"
#include "engine/runtime/application.h"
#include "game/core/messages_keys.h"
#include "game/levels/global_map_canvas.h"
#include "game/levels/map_level_mark.h"
#include "game/monetisation/analytics_manager.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using engine::Storage;
using engine::Vec3;
using game::DataController;
using game::LevelMarkState;
using game::MessagesKeys;
using Names = std::vector<std::string>;

// Adds the map, the event flow and the spawn points to the fixture's scene readers. Nothing is
// cached, so the helpers also work after the scene has been loaded again.
class LevelLoaderTest : public game_tests::LevelSceneTest {
protected:
    game::GlobalMapCanvas& Map() {
        return *Node("/GlobalMap").GetComponent<game::GlobalMapCanvas>();
    }
    // Taps a level's mark and then the map's play button, as the player does.
    void PressPlayOnMark(int level) {
        Node("/GlobalMap/Screen/Scroll/Viewport/Content/Mark" + std::to_string(level))
            .GetComponent<game::MapLevelMark>()
            ->HandleButtonClick();
        // A failed ASSERT leaves only this helper, not the calling test, so the map then stays
        // open and the caller's own checks fail as well.
        ASSERT_TRUE(Map().IsPlayButtonShown());
        Map().Close();
    }
    void Send(std::string_view event) { engine::EventBus::Instance().Broadcast(event); }
    // True when the stage shows neither of its sub-levels.
    bool NothingBuilt(int stage) {
        // Uses Find, not Node, which throws: a stage that lacks one of the three sub-levels counts
        // as not showing it. ActiveSelf also catches a sub-level switched on under a hidden stage.
        for (const char* sub : {"DestroyingLevel", "DynamiteLevel", "BuildingLevel"})
            if (engine::Node* n = world.Scene().Find(StagePath(stage, sub)); n && n->ActiveSelf())
                return false;
        // The bulldozer is shared by the stages and lies outside their nodes, so it needs its own
        // check.
        return !Shown("/Shared/Bulldozer");
    }
    // What the level flow sent, without the upgrade shop's announcements at every start.
    Names FlowNames() const {
        // Keeps the order of the remaining events, because the tests compare whole sequences and
        // not just counts.
        Names names;
        for (std::string& name : events.Names())
            if (name != "SET_SPEED_LIMITS" && name != "SET_CAPACITY" &&
                name != "ON_UPGRADE_ITEM_STATE_CHANGED")
                names.push_back(std::move(name));
        return names;
    }
    // Reads the expected place from the scene's own spawn points, so the tests hold when the
    // content moves them.
    Vec3 PointOf(int stage, const std::string& point) {
        return Node(StagePath(stage, "SpawnPoints/" + point)).Position();
    }
};

// With no stored progress the start opens the map over stage 0 and leaves its sub-levels off.
// Closing the map through its play button is what builds the stage.
TEST_F(LevelLoaderTest, FirstLaunchOpensTheFirstLevelMapAndBuildsTheStageOnlyOnPlay) {
    Start();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::VSync());
    // The stage's own node is already on here, although NothingBuilt below finds none of its
    // sub-levels on.
    EXPECT_EQ(ShownStage(), 0);

    EXPECT_TRUE(Map().IsOpen());
    EXPECT_TRUE(Shown("/GlobalMap/Screen"));
    EXPECT_TRUE(Shown("/GlobalMap/Screen/Scroll/Viewport/Content/Mark0"))
        << "the first level's mark is shown";
    // The mark is Active while the map waits for the player and turns Completed when the map
    // closes, as checked after the play button.
    EXPECT_EQ(DataController::GetLevelMarkState(0), LevelMarkState::Active);
    EXPECT_TRUE(DataController::IsFirstLevelMapWasOpen());
    EXPECT_TRUE(DataController::IsGlobalMapOpen());
    EXPECT_TRUE(NothingBuilt(0));
    EXPECT_FALSE(Shown("/MovementTutorial/Hint"));
    // The start is still reported and announced.
    EXPECT_EQ(log.Count("LogEvent====Level_start 0"), 1);
    // The stored flag carries the level number in its key and goes with the one report per level;
    // the count is still 1 after the play button.
    EXPECT_EQ(Storage::Prefs().GetInt("Level_Start_Event_Sent_0"), 1);
    EXPECT_EQ(FlowNames(), (Names{"LOCK_MOVEMENT", "ON_LEVEL_LOADED"}));

    // Forgets the start's events, so the next list holds only what the mark and the play button
    // send.
    events.Clear();
    PressPlayOnMark(0);
    // On this first launch the play button sends LOAD_CURRENT_LEVEL, with no next_level_clicked
    // and no CLOSE_CURRENT_LEVEL, unlike the restarts with an open map below.
    EXPECT_EQ(FlowNames(),
              (Names{"TOGGLE_PLAY_BUTTON_ON_MAP", "STOP_POINTING", "UNLOCK_MOVEMENT",
                     "LOAD_CURRENT_LEVEL", "START_MOVEMENT_TUTORIAL", "GLOBAL_MAP_CLOSED"}));
    // The first stage opens with its bulldozer run, and the movement hint shows.
    EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_TRUE(Shown("/Shared/Bulldozer"));
    EXPECT_FALSE(Shown("/Shared/Player"));
    EXPECT_TRUE(Shown("/MovementTutorial/Hint"));
    EXPECT_FALSE(DataController::IsGlobalMapOpen());
    EXPECT_EQ(DataController::GetLevelMarkState(0), LevelMarkState::Completed)
        << "saved with the closing, not a second later";
    EXPECT_EQ(log.Count("LogEvent====Level_start 0"), 1);

    // The two steps straddle the end of the fade: 0.9 s is just short of one second, and 0.9 + 0.2
    // = 1.1 s is past it.
    world.AdvanceGame(0.9);
    EXPECT_TRUE(Shown("/GlobalMap/Screen")) << "the map fades out over a second";
    world.AdvanceGame(0.2);
    EXPECT_FALSE(Shown("/GlobalMap/Screen"));
}

// One reason for level 0 to start without the map: it was already shown, or the setting turns it
// off.
struct LevelZeroStart {
    const char* why;
    bool mapShownBefore;
    bool firstLevelMapSetting;
};

class LevelZeroWithoutMap : public LevelLoaderTest,
                            public ::testing::WithParamInterface<LevelZeroStart> {};

// Without the map the start goes straight to the demolition and the movement hint, and movement is
// never locked: ON_LEVEL_LOADED is the only flow event.
TEST_P(LevelZeroWithoutMap, StartsTheMovementHintAndBuildsTheStageAtOnce) {
    const LevelZeroStart& c = GetParam();
    // Load instead of Start, because the loader runs on the next frame and the setting has to be
    // in place before that.
    Load({{"firstLevelMap", c.mapShownBefore ? 1 : 0}});
    game::AnalyticsManager::Instance().SetGlobalMapOnFirstLevel(c.firstLevelMapSetting);
    world.Step();

    EXPECT_FALSE(Map().IsOpen());
    EXPECT_FALSE(DataController::IsGlobalMapOpen());
    // The mark follows the setting, not the map's history: it is on in the first case although the
    // map stays closed. ActiveSelf reads the mark's own switch, which a hidden parent does not
    // affect.
    EXPECT_EQ(Node("/GlobalMap/Screen/Scroll/Viewport/Content/Mark0").ActiveSelf(),
              c.firstLevelMapSetting);
    EXPECT_TRUE(Shown("/MovementTutorial/Hint"));
    EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_EQ(FlowNames(), (Names{"ON_LEVEL_LOADED"}));
    EXPECT_EQ(log.Count("LogEvent====Level_start 0"), 1);
}

// The third argument builds the test names, which gtest limits to letters, digits and underscores,
// so the descriptive sentences cannot serve.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelZeroWithoutMap,
    ::testing::Values(LevelZeroStart{"the first-level map was shown before", true, true},
                      LevelZeroStart{"the first-level map is switched off", false, false}),
    [](const auto& p) { return p.param.mapShownBefore ? "MapShownBefore" : "MapOff"; });

struct MapOpenRestart {
    int level;
    const char* playSends;           // what the map's play button sends to build the stage
    // An empty value means the event must not be sent at all. Otherwise it is the stage before the
    // current one: 1 for stage 2, and -1 for stage 0, which has none before it.
    std::optional<int> closedStage;  // CLOSE_CURRENT_LEVEL's argument, when the step runs
};

class RestartWithMapOpen : public LevelLoaderTest,
                           public ::testing::WithParamInterface<MapOpenRestart> {};

// The stored globalMap flag stands for a game closed while the map was open. The next start shows
// the map again and holds back both the stage and the level-start report until the player goes on.
TEST_P(RestartWithMapOpen, ReopensTheMapAndBuildsNothingUntilPlay) {
    const MapOpenRestart& c = GetParam();
    Start({{"level", c.level}, {"stage", c.level}, {"globalMap", 1}, {"firstLevelMap", 1}});

    EXPECT_EQ(ShownStage(), c.level);
    EXPECT_TRUE(Map().IsOpen());
    EXPECT_EQ(DataController::GetLevelMarkState(c.level), LevelMarkState::Active);
    EXPECT_TRUE(NothingBuilt(c.level));
    EXPECT_FALSE(log.Contains("Level_start"));
    // The flag is not written either, so this start does not mark the level as reported.
    EXPECT_FALSE(Storage::Prefs().HasKey("Level_Start_Event_Sent_" + std::to_string(c.level)));
    EXPECT_EQ(FlowNames(), Names{"LOCK_MOVEMENT"}) << "no ON_LEVEL_LOADED on this start";

    events.Clear();
    PressPlayOnMark(c.level);
    EXPECT_EQ(events.Count(c.playSends), 1);
    EXPECT_TRUE(Shown(StagePath(c.level, "DestroyingLevel")));
    // The play button runs the next-level step, yet the stage stays the same: the step builds the
    // stage already stored and does not raise the numbers itself.
    EXPECT_EQ(ShownStage(), c.level);
    if (c.closedStage)
        EXPECT_EQ(events.LastArgs(MessagesKeys::CLOSE_CURRENT_LEVEL),
                  (engine::Value::Array{*c.closedStage}));
    else
        EXPECT_EQ(events.Count(MessagesKeys::CLOSE_CURRENT_LEVEL), 0);
    EXPECT_EQ(DataController::Level(), c.level);
    EXPECT_EQ(DataController::Stage(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartWithMapOpen,
                         ::testing::Values(MapOpenRestart{0, "next_level_clicked", -1},
                                           MapOpenRestart{2, "next_level_clicked", 1}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// Follows one stage change through three builds: the step from stage 0 to 1, the same step
// repeated from the map, and the building that follows the dynamite run.
TEST_F(LevelLoaderTest, FinishingAStageMovesToTheNextAndTheMapsPlayRunsTheStepAgain) {
    // additionalMechanic_0 marks level 0's demolition as done, so the start builds BuildingLevel
    // directly.
    Start({{"firstLevelMap", 1}, {"additionalMechanic_0", 1}});
    ASSERT_TRUE(Shown(StagePath(0, "BuildingLevel")));
    // Stage-bound progress of stage 0, and a converter not bought yet.
    for (const char* key :
         {"converter_0", "generators_from_Plank_to_Block", "generatorProgress01", "spawnParts0_0"})
        Storage::Prefs().SetInt(key, 3);
    // Must happen before stage 1's demolition hides the shared objects, because the last part of
    // the test expects this converter to come back switched off.
    Node("/Shared/BricksConverter").SetActive(false);

    // The final node raised Level and Stage; the win screen's button sends the step.
    DataController::SetLevel(1);
    // Level and Stage are raised before the event is sent, because the step reads the stored stage
    // and closes the one before it: 1 - 1 = 0.
    DataController::SetStage(1);
    events.Clear();
    Send(MessagesKeys::NEXT_LEVEL_CLICKED);

    EXPECT_EQ(FlowNames(),
              (Names{"next_level_clicked", "CLEAR_COLLECTED_PARTS", "CLOSE_CURRENT_LEVEL"}));
    EXPECT_EQ(events.LastArgs(MessagesKeys::CLOSE_CURRENT_LEVEL), (engine::Value::Array{0}));
    EXPECT_EQ(ShownStage(), 1);
    // The default of -1 tells the two outcomes apart: a deleted key would read as -1, a key
    // written as 0 reads as 0.
    EXPECT_EQ(Storage::Prefs().GetInt("converter_0", -1), 0) << "written as 0, not deleted";
    for (const char* key :
         {"generators_from_Plank_to_Block", "generatorProgress01", "spawnParts0_0"})
        EXPECT_FALSE(Storage::Prefs().HasKey(key)) << key;
    // Stage 1 opens with its dynamite run: the player walks there, the bulldozer stays away.
    EXPECT_TRUE(Shown(StagePath(1, "DynamiteLevel")));
    EXPECT_FALSE(Shown(StagePath(1, "BuildingLevel")));
    EXPECT_TRUE(Shown("/Shared/Player"));
    // In the dynamite run the player is placed at the bulldozer's spawn point; the Player point is
    // used once the building starts.
    EXPECT_EQ(Node("/Shared/Player").Position(), PointOf(1, "Bulldozer"));
    EXPECT_FALSE(Shown("/Shared/Bulldozer"));
    EXPECT_FALSE(Shown("/Shared/BlocksConverter"));
    // The report carries the level number already raised, so leaving stage 0 logs 1.
    EXPECT_EQ(log.Count("LogEvent====Level_end 1"), 1);
    EXPECT_EQ(log.Count("| LEVEL UPDATED | \n Level: 1 Stage: 1"), 1);

    // The map opened by the win screen sends the step once more for the same stage.
    events.Clear();
    Send(MessagesKeys::NEXT_LEVEL_CLICKED);
    EXPECT_EQ(FlowNames(),
              (Names{"next_level_clicked", "CLEAR_COLLECTED_PARTS", "CLOSE_CURRENT_LEVEL"}));
    EXPECT_EQ(events.LastArgs(MessagesKeys::CLOSE_CURRENT_LEVEL), (engine::Value::Array{0}));
    // Repeating the step must not move the progress on: level, stage and shown sub-level all stay
    // as the first run left them.
    EXPECT_EQ(DataController::Level(), 1);
    EXPECT_EQ(DataController::Stage(), 1);
    EXPECT_EQ(ShownStage(), 1);
    EXPECT_TRUE(Shown(StagePath(1, "DynamiteLevel")));
    // Unlike the level start, the level end is logged on each run of the step, so the repeat makes
    // it two.
    EXPECT_EQ(log.Count("LogEvent====Level_end 1"), 2);

    // The dynamite run ends: the shared objects come back as they were before the first build.
    DataController::SetAdditionalMechanicCompletedOnLevel(1, true);
    // The flag is set first because the load picks the sub-level from it: with the run completed
    // it builds BuildingLevel, otherwise the dynamite run again.
    Send(MessagesKeys::LOAD_CURRENT_LEVEL);
    EXPECT_TRUE(Shown(StagePath(1, "BuildingLevel")));
    EXPECT_FALSE(Shown(StagePath(1, "DynamiteLevel")));
    EXPECT_TRUE(Shown("/Shared/BlocksConverter"));
    EXPECT_FALSE(Shown("/Shared/BricksConverter")) << "it was not bought before the demolition";
    EXPECT_TRUE(Shown("/Shared/UpgradeShop"));
    EXPECT_EQ(Node("/Shared/Player").Position(), PointOf(1, "Player"));
}

// Past the last stage the two numbers part: Level keeps counting to 4 while Stage goes back to 0,
// and the scene is loaded afresh once the fade is over.
TEST_F(LevelLoaderTest, AfterTheLastStageTheSceneIsLoadedAgainFromItsFirstStage) {
    Start({{"level", 3}, {"stage", 3}, {"additionalMechanic_3", 1}});
    ASSERT_TRUE(Shown(StagePath(3, "BuildingLevel")));
    Storage::Saves().Save("CONSTRUCTION_Cafe", std::vector<int>{4, 2});
    // The new scene has the same name as the old one, so the name cannot prove a reload. The weak
    // reference can: it turns false when the first loader is destroyed.
    engine::Weak<game::LevelLoader> firstPass = &Loader();

    DataController::SetLevel(4);
    DataController::SetStage(4);
    Send(MessagesKeys::NEXT_LEVEL_CLICKED);

    EXPECT_FALSE(Storage::Saves().Exists("CONSTRUCTION_Cafe"));
    EXPECT_EQ(DataController::Stage(), 0);
    EXPECT_EQ(DataController::Level(), 4);
    // The clean-up happens with the step itself, before the fade, so the old scene no longer
    // reacts while it is still on screen.
    EXPECT_FALSE(engine::EventBus::Instance().HasName(MessagesKeys::NEXT_LEVEL_CLICKED))
        << "the bus is cleaned up";
    EXPECT_EQ(log.Count("| LEVEL UPDATED | \n Level: 4 Stage: 0"), 1);
    // What the win screen sends next reaches nobody.
    engine::EventBus::Instance().Broadcast(MessagesKeys::OPEN_GLOBAL_MAP, 4);
    EXPECT_FALSE(Map().IsOpen());

    world.AdvanceGame(0.9);
    EXPECT_TRUE(firstPass) << "the screen is still fading out";
    world.AdvanceGame(0.2);
    // A loaded scene's loader starts on the next frame, so one more step is needed before the new
    // stage can be checked.
    world.Step();
    EXPECT_FALSE(firstPass) << "the scene was loaded again";
    EXPECT_EQ(world.Scene().Name(), game_tests::kLevelScene);
    EXPECT_EQ(ShownStage(), 0);
    // Demolition is recorded per level, not per stage: only level 3's was stored as done, so level
    // 4 begins with one.
    EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel"))) << "level 4's demolition, on stage 0";
    EXPECT_EQ(log.Count("LogEvent====Level_start 4"), 1);
    // One from the first start and one from the reload, so the recorder still hears events after
    // the bus was cleaned up.
    EXPECT_EQ(events.Count("ON_LEVEL_LOADED"), 2);
}

// Checks both halves of the round trip: the demolition hides the shared objects, and the building
// restores each to its earlier state instead of simply switching them all on.
TEST_F(LevelLoaderTest, ADemolitionHidesTheSharedObjectsAndTheBuildingGivesThemBack) {
    Load({{"firstLevelMap", 1}});
    // The test creates and registers its own two cameras, since the fixture clears the switcher
    // before each test and the checks below compare against these pointers.
    auto* mainCamera =
        world.Scene().CreateNode("MainVirtualCamera")->AddComponent<engine::VirtualCamera>();
    auto* bulldozerCamera =
        world.Scene().CreateNode("BulldozerVirtualCamera")->AddComponent<engine::VirtualCamera>();
    game::CameraSwitcher::SetMainCamera(mainCamera);
    game::CameraSwitcher::SetBulldozerCamera(bulldozerCamera);
    Node("/Shared/BotsShop").SetActive(false);  // not unlocked yet
    // Moves the player far from the spawn point, so the position check after the building cannot
    // pass just because the player never moved.
    Node("/Shared/Player").SetPosition({50, 0, 50});
    world.Step();

    // Paths below /Shared, used twice: all are off during the demolition, and all but BotsShop are
    // on again afterwards.
    const std::vector<std::string> hidden = {"BlocksConverter", "BricksConverter",
                                             "BotsShop",        "BotsOffloadingPoint",
                                             "Cart/Model",      "UpgradeShop"};
    EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_FALSE(Shown(StagePath(0, "BuildingLevel")));
    EXPECT_TRUE(Shown("/Shared/Bulldozer"));
    EXPECT_EQ(Node("/Shared/Bulldozer").Position(), PointOf(0, "Bulldozer"));
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(bulldozerCamera));
    for (const char* gone : {"Player", "PartSpawner", "SellTrigger"})
        EXPECT_FALSE(Shown(std::string("/Shared/") + gone)) << gone;
    for (const std::string& name : hidden) EXPECT_FALSE(Shown("/Shared/" + name)) << name;
    EXPECT_TRUE(Node("/Shared/Cart").ActiveSelf()) << "only the cart's body is hidden";

    DataController::SetAdditionalMechanicCompletedOnLevel(0, true);
    Send(MessagesKeys::BUILD_BUTTON_CLICKED);

    EXPECT_TRUE(Shown(StagePath(0, "BuildingLevel")));
    EXPECT_FALSE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_FALSE(Shown("/Shared/Bulldozer"));
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(mainCamera));
    for (const char* back : {"Player", "PartSpawner", "SellTrigger"})
        EXPECT_TRUE(Shown(std::string("/Shared/") + back)) << back;
    // The expected value differs by name: BotsShop was off before the demolition and must stay
    // off, the other five must be shown.
    for (const std::string& name : hidden)
        EXPECT_EQ(Shown("/Shared/" + name), name != "BotsShop") << name;
    EXPECT_EQ(Node("/Shared/Player").Position(), PointOf(0, "Player"));
    EXPECT_EQ(Node("/Shared/SellingBlocksConverter").Position(), PointOf(0, "BlocksConverter"));
    EXPECT_EQ(Node("/Shared/SellingBricksConverter").Position(), PointOf(0, "BricksConverter"));
}

// The first start writes the progress and the three later ones pass none, so they run on what is
// already stored, as real relaunches do.
TEST_F(LevelLoaderTest, ALevelsStartIsReportedOnceOverManyLaunches) {
    const Prefs progress = {{"level", 1}, {"stage", 1}, {"additionalMechanic_1", 1}};
    Start(progress);
    ASSERT_EQ(log.Count("LogEvent====Level_start 1"), 1);
    EXPECT_EQ(Storage::Prefs().GetInt("Level_Start_Event_Sent_1"), 1);
    for (int launch = 0; launch < 3; ++launch) Start();
    EXPECT_EQ(log.Count("LogEvent====Level_start 1"), 1);
    // 1 first start + 3 relaunches = 4 loads, against a single level-start report.
    EXPECT_EQ(events.Count("ON_LEVEL_LOADED"), 4) << "every launch still loads the level";
}

TEST_F(LevelLoaderTest, AStoredStageOutsideTheSceneStartsItsFirstStage) {
    // Closed on the win screen of the last stage: the finished pass is wrapped up.
    Storage::Saves().Save("CONSTRUCTION_Cafe", std::vector<int>{1});
    // The scene has stages 0 to 3, so a stored 4 is one past the end. That is the normal state
    // after the last stage, hence the clean-up of saves without an error in the log.
    Start({{"level", 4}, {"stage", 4}, {"spawnParts2_3", 6}});
    EXPECT_EQ(DataController::Stage(), 0);
    EXPECT_EQ(ShownStage(), 0);
    EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_FALSE(Storage::Saves().Exists("CONSTRUCTION_Cafe"));
    EXPECT_FALSE(Storage::Prefs().HasKey("spawnParts2_3"));
    EXPECT_FALSE(log.Contains("is not one of the"));
}

// A negative stage cannot come from finishing a pass. It also falls back to stage 0, but with a
// logged message and without deleting the building saves.
TEST_F(LevelLoaderTest, ACorruptStoredStageIsReportedAndKeepsTheSaves) {
    Storage::Saves().Save("CONSTRUCTION_DogHouse", std::vector<int>{1});
    Start({{"level", 2}, {"stage", -3}});
    EXPECT_EQ(DataController::Stage(), 0);
    EXPECT_EQ(ShownStage(), 0);
    EXPECT_TRUE(log.Contains("stored stage -3 is not one of the 4 stages"));
    EXPECT_TRUE(Storage::Saves().Exists("CONSTRUCTION_DogHouse"));
}

// The debug call raises Level and Stage itself, from 1 to 2, where the tests above set both by
// hand before sending the event.
TEST_F(LevelLoaderTest, TheDebugStepFinishesTheStageAndMovesOn) {
    Start({{"level", 1}, {"stage", 1}, {"additionalMechanic_1", 1}});
    Loader().LoadNextLevelDebug();
    EXPECT_EQ(DataController::Level(), 2);
    EXPECT_EQ(DataController::Stage(), 2);
    EXPECT_EQ(ShownStage(), 2);
    EXPECT_TRUE(Shown(StagePath(2, "DestroyingLevel")));
}

}  // namespace

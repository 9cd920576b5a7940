/*
 * Moves the player through the scene's stages, using the stored Level and Stage as the state its
 * steps share. The start step repairs Stage, activates that stage's node, then opens the map or
 * builds the stage. After that the bus drives the component: the build and load messages rebuild
 * the current stage, the next-level message runs LoadNextLevel, and the picker messages open or
 * close building choices. LoadNextLevel does not raise Stage itself; it expects Stage to name the
 * stage to go to, and a value past the list ends the pass through the scene.
 */
#include "game/core/level_loader.h"

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "game/construction/picker_controller.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/level_controller.h"
#include "game/core/messages_keys.h"
#include "game/core/scenes_controller.h"
#include "game/guidance/movement_tutorial_canvas.h"
#include "game/levels/camera_switcher.h"
#include "game/levels/global_map_canvas.h"
#include "game/monetisation/analytics_manager.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;

// The stage-bound progress, cleared in this order at every change of stage.
void ClearStageProgress() {
    // Lives until the closing brace, so all four clears fall within one transaction.
    engine::StorageTransaction step;
    DataController::ClearSpawnParts();
    DataController::ClearConverters();
    DataController::ClearGeneratorsInfo();
    DataController::ClearGeneratorProgress();
}

// The scene's stages are all done: what was saved for them goes, and the next pass through the
// scene starts at its first stage.
void FinishScenePass() {
    engine::StorageTransaction step;
    engine::Storage::Saves().EraseAll();
    ClearStageProgress();
    // Written after the erase, so the zero stands whichever store holds it.
    DataController::SetStage(0);
}

// Takes the format by value because it is edited in place. "Level_Start_Event_Sent_{0}" with level
// 7 becomes "Level_Start_Event_Sent_7". Only the first "{0}" is replaced, and a format without one
// comes back unchanged, so every level would then share a single key.
std::string LevelStartKey(std::string format, int level) {
    const std::size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, std::to_string(level));
    return format;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(LevelLoader)

void LevelLoader::OnEnable() {
    Bus().AddListener(MessagesKeys::NEXT_LEVEL_CLICKED, this, &LevelLoader::LoadNextLevel);
    Bus().AddListener(MessagesKeys::BUILD_BUTTON_CLICKED, this, &LevelLoader::LoadCurrentLevel);
    Bus().AddListener(MessagesKeys::LOAD_CURRENT_LEVEL, this, &LevelLoader::LoadCurrentLevel);
    Bus().AddListener(MessagesKeys::ON_BUILDING_PICKER_ENABLED, this,
                      &LevelLoader::OnBuildingPickerEnabled);
    Bus().AddListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED, this,
                      &LevelLoader::OnBuildingPickerSelected);
}

// Mirrors OnEnable pair by pair; a listener added there needs its removal here. After the scene's
// last stage LoadNextLevel has already emptied the bus.
void LevelLoader::OnDisable() {
    Bus().RemoveListener(MessagesKeys::NEXT_LEVEL_CLICKED, this, &LevelLoader::LoadNextLevel);
    Bus().RemoveListener(MessagesKeys::BUILD_BUTTON_CLICKED, this, &LevelLoader::LoadCurrentLevel);
    Bus().RemoveListener(MessagesKeys::LOAD_CURRENT_LEVEL, this, &LevelLoader::LoadCurrentLevel);
    Bus().RemoveListener(MessagesKeys::ON_BUILDING_PICKER_ENABLED, this,
                         &LevelLoader::OnBuildingPickerEnabled);
    Bus().RemoveListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED, this,
                         &LevelLoader::OnBuildingPickerSelected);
}

void LevelLoader::OnStart() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::Application::SetVSync(false);

    // Has to run before the loop below: with Stage outside the list no index would match, and
    // every stage node would be switched off.
    BringStageIntoRange();
    for (int i = 0; i < StageCount(); ++i)
        _levelControllers[static_cast<std::size_t>(i)]->GetNode().SetActive(
            i == DataController::Stage());
    // Whatever opens first (a map, a demolition), the builder stands on the shown stage's ground.
    if (LevelController* stage = GetCurrentLevel()) stage->PlaceSharedObjects(_spawnConfig);

    _globalMapOnFirstLevel = AnalyticsManager::Instance().GlobalMapOnFirstLevel();
    if (_globalMapOnFirstLevel && _globalMap) _globalMap->ActivateFirstMark();

    const int level = DataController::Level();
    // A map left open takes precedence over building. When it opens, the method returns before the
    // level-start report and the ON_LEVEL_LOADED broadcast.
    if (DataController::IsGlobalMapOpen()) {
        if (_globalMap && _globalMap->CanOpen(level)) {
            // On level 0 too: its play button then runs the next-level step, which builds the
            // stored stage.
            _globalMap->Open(level);
            return;
        }
        engine::log::Error(
            "the global map was open on level {}, but the scene {}; building the "
            "stage instead",
            level, _globalMap ? "has no mark for it" : "has no global map");
        // Clears the stored flag, so the next start does not try the same map again.
        DataController::SetIsGlobalMapOpen(false);
    }

    // Only level 0 has a choice here. It is built, after its tutorial starts, when the map is
    // turned off for it, was already shown, is absent or cannot open level 0; otherwise the map
    // opens first.
    if (level != 0) {
        LoadCurrentLevel();
    } else if (!_globalMapOnFirstLevel || DataController::IsFirstLevelMapWasOpen() || !_globalMap ||
               !_globalMap->CanOpen(0)) {
        if (_movementTutorial) _movementTutorial->StartTutorial();
        LoadCurrentLevel();
    } else {
        // The flag stored next makes a later start on level 0 build the stage instead of showing
        // this map again.
        _globalMap->OpenFirstLevel();
        DataController::SetIsFirstLevelMapWasOpen(true);
    }

    ReportLevelStartOnce();
    Bus().Broadcast(MessagesKeys::ON_LEVEL_LOADED);
}

// Stage is out of range when the game was closed on the win screen of the scene's last stage
// (the next-level step never ran), or when the stored value is corrupt.
void LevelLoader::BringStageIntoRange() {
    const int stage = DataController::Stage();
    if (stage >= 0 && stage < StageCount()) return;
    // The test for a positive stage keeps an empty list out of this branch: with 0 stages and
    // Stage 0 the two are equal, yet nothing was finished and the saves must not be erased.
    if (stage == StageCount() && stage > 0) {
        FinishScenePass();
        return;
    }
    engine::log::Error("stored stage {} is not one of the {} stages of '{}'; starting at stage 0",
                       stage, StageCount(), GetNode().GetScene().Name());
    DataController::SetStage(0);
}

void LevelLoader::ReportLevelStartOnce() {
    const int level = DataController::Level();
    const std::string key = LevelStartKey(_levelPrefsKey, level);
    auto& prefs = engine::Storage::Prefs();
    if (prefs.GetInt(key, 0) != 0) return;
    // Logged before the mark is stored, so a run cut off between the two lines repeats the event
    // rather than losing it.
    AnalyticsManager::LogEvent(AnalyticsEnum::Level_start, std::to_string(level));
    prefs.SetInt(key, 1);
}

LevelController* LevelLoader::GetCurrentLevel() const {
    const int stage = DataController::Stage();
    // The negative test matters as much as the upper one: cast to size_t, -1 would become a huge
    // index. An empty list fails here for any Stage.
    if (stage < 0 || stage >= StageCount()) return nullptr;
    return _levelControllers[static_cast<std::size_t>(stage)];
}

void LevelLoader::LoadCurrentLevel() {
    if (LevelController* stage = GetCurrentLevel()) {
        stage->LoadLevel(_spawnConfig);
        return;
    }
    engine::log::Error("no stage {} to build: '{}' has {} stages", DataController::Stage(),
                       GetNode().GetScene().Name(), StageCount());
}

void LevelLoader::LoadNextLevel() {
    AnalyticsManager::LogEvent(AnalyticsEnum::Level_end, std::to_string(DataController::Level()));
    Bus().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);

    const int stage = DataController::Stage();
    // With three stages, Stage 1 switches node 0 off and node 1 on, while Stage 3 falls through to
    // the reload.
    if (stage >= 0 && stage < StageCount()) {
        if (stage > 0)
            _levelControllers[static_cast<std::size_t>(stage - 1)]->GetNode().SetActive(false);
        _levelControllers[static_cast<std::size_t>(stage)]->GetNode().SetActive(true);
        // Runs before the build below, so the new stage does not start with the previous one's
        // converters and generator progress.
        ClearStageProgress();
        // Carries the index of the stage being left. At Stage 0, reached from the map's play
        // button, that is -1, which names no stage.
        Bus().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, stage - 1);
        LoadCurrentLevel();
    } else {
        CameraSwitcher::Clear();
        // Every listener goes, the loader's own too: what the win screen sends next reaches
        // nobody, and the reloaded scene subscribes afresh.
        Bus().Cleanup();
        // Stored before the fade begins, so closing the game while the screen is being covered
        // still leaves Stage 0 for the next start.
        FinishScenePass();
        FadeOutAndReload();
    }
    engine::log::Error("| LEVEL UPDATED | \n Level: {} Stage: {}", DataController::Level(),
                       DataController::Stage());
}

void LevelLoader::LoadNextLevelDebug() {
    // Spans the whole step, so the raised numbers and the clearing done by LoadNextLevel belong to
    // one transaction.
    engine::StorageTransaction step;
    DataController::SetLevel(DataController::Level() + 1);
    DataController::SetStage(DataController::Stage() + 1);
    LoadNextLevel();
}

void LevelLoader::OnBuildingPickerEnabled(BuildingsTypeList types, engine::VirtualCamera* camera) {
    for (LevelController* stage : _levelControllers)
        if (PickerController* pickers = stage ? stage->LevelPickerController() : nullptr)
            pickers->DeactivatePickers();
    LevelController* stage = GetCurrentLevel();
    PickerController* pickers = stage ? stage->LevelPickerController() : nullptr;
    // A Stage outside the list and a stage without pickers both end here, after the other stages'
    // entries have been closed.
    if (!pickers) {
        engine::log::Error("stage {} offers a choice of buildings but has no picker controller",
                           DataController::Stage());
        return;
    }
    pickers->ActivatePickers(types, camera);
}

void LevelLoader::OnBuildingPickerSelected() {
    LevelController* stage = GetCurrentLevel();
    if (PickerController* pickers = stage ? stage->LevelPickerController() : nullptr)
        pickers->DeactivatePickers();
}

void LevelLoader::FadeOutAndReload() {
    // The scene is loaded again once the screen is covered; a scene without a fader has
    // nothing to cover.
    if (_uiController)
        _uiController->FadeIn([] { ScenesController::LoadNextScene(); });
    else
        ScenesController::LoadNextScene();
}

}  // namespace game

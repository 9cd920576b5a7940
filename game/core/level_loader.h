#pragma once
// The level scene's loader. At start it activates the stored stage and either opens the global
// map or builds the stage; the next-level step moves on to the following stage, or reloads the
// scene after its last stage. Progress across reloads lives in DataController::Level; Stage
// indexes `_levelControllers`.

#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"
#include "game/core/spawn_configuration.h"

namespace game {

class LevelController;
class GlobalMapCanvas;
class MovementTutorialCanvas;
class UIController;

class LevelLoader final : public engine::Component {
    ENGINE_COMPONENT(LevelLoader)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_spawnConfig", &LevelLoader::_spawnConfig);
        f.Add("_levelControllers", &LevelLoader::_levelControllers);
        f.Add("_uiController", &LevelLoader::_uiController).Optional();
        f.Add("_globalMap", &LevelLoader::_globalMap).Optional();
        f.Add("_movementTutorial", &LevelLoader::_movementTutorial).Optional();
        f.Add("_levelPrefsKey", &LevelLoader::_levelPrefsKey,
              std::string("Level_Start_Event_Sent_{0}"));
    }

    // The stage at index Stage; none when Stage is outside the list.
    LevelController* GetCurrentLevel() const;
    void LoadCurrentLevel();
    void LoadNextLevel();
    // Raises Level and Stage as a finished stage would, then runs the next-level step.
    void LoadNextLevelDebug();
    // A variant choice begins: every stage's entries close, the current stage's open.
    void OnBuildingPickerEnabled(BuildingsTypeList types, engine::VirtualCamera* camera);
    // An entry was selected: the current stage's entries close.
    void OnBuildingPickerSelected();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    int StageCount() const { return static_cast<int>(_levelControllers.size()); }
    void BringStageIntoRange();
    void ReportLevelStartOnce();
    void FadeOutAndReload();

    SpawnConfiguration _spawnConfig;
    std::vector<LevelController*> _levelControllers;
    UIController* _uiController = nullptr;
    GlobalMapCanvas* _globalMap = nullptr;
    MovementTutorialCanvas* _movementTutorial = nullptr;
    std::string _levelPrefsKey;
    bool _globalMapOnFirstLevel = true;
};

}  // namespace game

#pragma once
// One stage of a level scene: its demolition sub-level (a bulldozer run under `_destroyingLevel`
// or a dynamite run under `_dynamiteLevel`), played until the stage's extra mechanic is stored as
// done, then its building sub-level. Building a stage moves the shared objects to this stage's
// spawn points.

#include <array>
#include <string_view>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/core/spawn_configuration.h"

namespace game {

class ConstructionSaverManager;
class PickerController;

class LevelController final : public engine::Component {
    ENGINE_COMPONENT(LevelController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mechanicType", &LevelController::_mechanicType, AdditionalMechanicType::Bulldozer);
        f.Add("_playerSpawnPoint", &LevelController::_playerSpawnPoint);
        f.Add("_partSpawnerSpawnPoint", &LevelController::_partSpawnerSpawnPoint);
        f.Add("_sellTriggerSpawnPoint", &LevelController::_sellTriggerSpawnPoint);
        f.Add("_blocksConverterSpawnPoint", &LevelController::_blocksConverterSpawnPoint);
        f.Add("_bricksCoverterSpawnPoint", &LevelController::_bricksCoverterSpawnPoint);
        f.Add("_botsShopSpawnPoint", &LevelController::_botsShopSpawnPoint);
        f.Add("_botsOffloadingPointSpawnPoint", &LevelController::_botsOffloadingPointSpawnPoint)
            .Optional();
        f.Add("_cartPoint", &LevelController::_cartPoint);
        f.Add("_upgradeShopPoint", &LevelController::_upgradeShopPoint);
        f.Add("_bulldozerPoint", &LevelController::_bulldozerPoint);
        f.Add("_destroyingLevel", &LevelController::_destroyingLevel).Optional();
        f.Add("_buildingLevel", &LevelController::_buildingLevel);
        f.Add("_dynamiteLevel", &LevelController::_dynamiteLevel).Optional();
        f.Add("_levelConstructionSaver", &LevelController::_levelConstructionSaver).Optional();
        f.Add("_levelPickerController", &LevelController::_levelPickerController).Optional();
    }

    // The stage's variant entries; none on a stage without a choice.
    PickerController* LevelPickerController() const { return _levelPickerController; }

    AdditionalMechanicType MechanicType() const { return _mechanicType; }
    // The sub-level shown now: "building", "demolition" or "dynamite"; empty when none is.
    std::string_view ShownSubLevel() const;

    // The building sub-level once the stage's extra mechanic is done, else the demolition.
    void LoadLevel(const SpawnConfiguration& config);
    void LoadBuildingLevel(const SpawnConfiguration& config);
    void LoadDestroyingLevel(const SpawnConfiguration& config);
    // Moves the shared objects to this stage's spawn points, so they stand on its ground.
    void PlaceSharedObjects(const SpawnConfiguration& config);

private:
    // The shared objects a demolition hides, by index: blocks converter, bricks converter, bots
    // shop, bots offloading point, the cart's first child, upgrade shop. Absent ones are null.
    static constexpr std::size_t kHiddenCount = 6;
    static std::array<engine::Node*, kHiddenCount> HiddenByDemolition(
        const SpawnConfiguration& config);

    AdditionalMechanicType _mechanicType = AdditionalMechanicType::Bulldozer;
    engine::Node* _playerSpawnPoint = nullptr;
    engine::Node* _partSpawnerSpawnPoint = nullptr;
    engine::Node* _sellTriggerSpawnPoint = nullptr;
    engine::Node* _blocksConverterSpawnPoint = nullptr;
    engine::Node* _bricksCoverterSpawnPoint = nullptr;
    engine::Node* _botsShopSpawnPoint = nullptr;
    engine::Node* _botsOffloadingPointSpawnPoint = nullptr;
    engine::Node* _cartPoint = nullptr;
    engine::Node* _upgradeShopPoint = nullptr;
    engine::Node* _bulldozerPoint = nullptr;
    engine::Node* _destroyingLevel = nullptr;
    engine::Node* _buildingLevel = nullptr;
    engine::Node* _dynamiteLevel = nullptr;
    // The stage's construction saver; the loader does not use it.
    ConstructionSaverManager* _levelConstructionSaver = nullptr;
    PickerController* _levelPickerController = nullptr;

    // The active flags the shared objects had before the demolition hid them.
    std::array<bool, kHiddenCount> _states{};
    bool _isStatesSaved = false;
};

}  // namespace game

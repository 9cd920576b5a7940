/*
 * Switches one stage between its demolition and building sub-levels and arranges the objects that
 * all stages share. LoadLevel picks the side from the stored mechanic flag. The demolition side
 * records which shared objects were active and hides them; the building side gives those flags
 * back and moves the objects to this stage's points. The record lives in this component, so the
 * building sub-level must be loaded on the same LevelController that ran the demolition.
 */
#include "game/core/level_controller.h"

#include "engine/reflect/component_registry.h"
#include "game/construction/construction_saver_manager.h"
#include "game/construction/picker_controller.h"
#include "game/core/data_controller.h"
#include "game/levels/camera_switcher.h"

namespace game {
namespace {

// Accepts null, since a stage may lack a sub-level and a configuration may lack an object.
void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Spawn points give only their world position.
void MoveTo(engine::Node* node, const engine::Node* point) {
    // With either one missing, the object stays where it is.
    if (node && point) node->SetPosition(point->Position());
}

}  // namespace

ENGINE_REGISTER_COMPONENT(LevelController)

std::array<engine::Node*, LevelController::kHiddenCount> LevelController::HiddenByDemolition(
    const SpawnConfiguration& config) {
    // Only the cart's first child is hidden; the cart node itself stays active.
    engine::Node* cartBody = config.CartTransform ? config.CartTransform->Child(0) : nullptr;
    return {config.BlocksConverterTranform,
            config.BricksConverterTranform,
            config.BotsShopTransform,
            config.BotsOffloadingPointTransform,
            cartBody,
            config.UpgradeShopTransform};
}

void LevelController::LoadLevel(const SpawnConfiguration& config) {
    if (DataController::IsAdditionalMechanicCompletedOnLevel(DataController::Level()))
        LoadBuildingLevel(config);
    else
        LoadDestroyingLevel(config);
}

void LevelController::LoadBuildingLevel(const SpawnConfiguration& config) {
    CameraSwitcher::SwitchToMain();

    SetActive(_buildingLevel, true);
    SetActive(_destroyingLevel, false);
    SetActive(_dynamiteLevel, false);

    SetActive(config.BulldozerTransform, false);
    SetActive(config.PlayerTransform, true);
    SetActive(config.PartSpawnerTransform, true);
    SetActive(config.SellTriggerTransform, true);

    // False when no demolition was built here, for example when the mechanic was already done at
    // loading. The objects then keep their current flags instead of taking the all-false initial
    // values of _states.
    if (_isStatesSaved) {
        const auto hidden = HiddenByDemolition(config);
        for (std::size_t i = 0; i < kHiddenCount; ++i) SetActive(hidden[i], _states[i]);
        // The flags are given back once; a later build leaves the objects as they are then.
        _isStatesSaved = false;
    }

    PlaceSharedObjects(config);
}

void LevelController::PlaceSharedObjects(const SpawnConfiguration& config) {
    MoveTo(config.PlayerTransform, _playerSpawnPoint);
    MoveTo(config.PartSpawnerTransform, _partSpawnerSpawnPoint);
    MoveTo(config.SellTriggerTransform, _sellTriggerSpawnPoint);
    MoveTo(config.BlocksConverterTranform, _blocksConverterSpawnPoint);
    // The selling converter shares the point of its ordinary counterpart, as does the bricks pair
    // below.
    MoveTo(config.SellingBlocksConverterTransform, _blocksConverterSpawnPoint);
    MoveTo(config.BricksConverterTranform, _bricksCoverterSpawnPoint);
    MoveTo(config.SellingBricksConverterTransform, _bricksCoverterSpawnPoint);
    MoveTo(config.BotsShopTransform, _botsShopSpawnPoint);
    MoveTo(config.BotsOffloadingPointTransform, _botsOffloadingPointSpawnPoint);
    MoveTo(config.CartTransform, _cartPoint);
    MoveTo(config.UpgradeShopTransform, _upgradeShopPoint);
}

void LevelController::LoadDestroyingLevel(const SpawnConfiguration& config) {
    SetActive(_buildingLevel, false);

    if (_mechanicType == AdditionalMechanicType::Dynamite) {
        CameraSwitcher::SwitchToMain();
        SetActive(_dynamiteLevel, true);
        SetActive(_destroyingLevel, false);
        MoveTo(config.PlayerTransform, _bulldozerPoint);
        SetActive(config.PlayerTransform, true);
        SetActive(config.BulldozerTransform, false);
    } else {
        CameraSwitcher::SwitchToBulldozerCam();
        SetActive(_destroyingLevel, true);
        SetActive(_dynamiteLevel, false);
        SetActive(config.BulldozerTransform, true);
        MoveTo(config.BulldozerTransform, _bulldozerPoint);
        SetActive(config.PlayerTransform, false);
    }

    // These two are not recorded in _states, because LoadBuildingLevel turns them on
    // unconditionally.
    SetActive(config.PartSpawnerTransform, false);
    SetActive(config.SellTriggerTransform, false);

    // Built twice before the demolition ends (the double next-level step), the objects are
    // already hidden: the flags saved by the first build are the ones to give back.
    const auto hidden = HiddenByDemolition(config);
    for (std::size_t i = 0; i < kHiddenCount; ++i) {
        if (!hidden[i]) continue;
        // If the upgrade shop was active and the bots shop was not, the first build stores true
        // and false. A second build finds both inactive, and storing again would lose the true.
        if (!_isStatesSaved) _states[i] = hidden[i]->ActiveSelf();
        hidden[i]->SetActive(false);
    }
    // Set after the loop, as the loop tests it for each object; set inside, it would let only the
    // first flag be stored.
    _isStatesSaved = true;
}

std::string_view LevelController::ShownSubLevel() const {
    const auto shown = [](const engine::Node* level) {
        // Takes the parents into account: a sub-level that is active itself but lies under an
        // inactive node does not count as shown.
        return level && level->ActiveInHierarchy();
    };
    if (shown(_buildingLevel)) return "building";
    if (shown(_destroyingLevel)) return "demolition";
    if (shown(_dynamiteLevel)) return "dynamite";
    return {};
}

}  // namespace game

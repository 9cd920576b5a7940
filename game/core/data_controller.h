#pragma once
// The player's progress that survives a restart, as a thin facade over the preference
// store: every read goes to the store and every write goes to it at once; nothing is
// cached here. Booleans are stored as 1 and 0 and read true for any non-zero integer.

#include "game/core/enums.h"

#include <string_view>

namespace game {

class DataController {
public:
    DataController() = delete;

    static int Level();
    static void SetLevel(int value);
    static int Stage();
    static void SetStage(int value);
    static int Currency();
    static void SetCurrency(int value);
    // Seconds left on the cart's countdown; -1 when none is saved.
    static int CartTime();
    static void SetCartTime(int value);

    static bool IsUpgradeShopActivated();
    static void SetIsUpgradeShopActivated(bool value);
    static bool IsMovementTutorialPassed();
    static void SetIsMovementTutorialPassed(bool value);
    static bool WasFreeCart();
    static void SetWasFreeCart(bool value);
    static bool WasFreeGenerator();
    static void SetWasFreeGenerator(bool value);
    static bool IsTutorialCompleted();
    static void SetIsTutorialCompleted(bool value);
    static bool IsCartTook();
    static void SetIsCartTook(bool value);
    static bool IsAdsRemoved();
    static void SetIsAdsRemoved(bool value);
    static bool WasDynamiteTutorial();
    static void SetWasDynamiteTutorial(bool value);
    static bool WasBoosterTutorial();
    static void SetWasBoosterTutorial(bool value);
    static bool IsGlobalMapOpen();
    static void SetIsGlobalMapOpen(bool value);
    static bool IsFirstLevelMapWasOpen();
    static void SetIsFirstLevelMapWasOpen(bool value);

    // -1 when no bot was activated yet.
    static int GetLastActiveBotId();
    static void SetLastActiveBotId(int id);

    static bool IsConverterBought(int id);
    static void SaveConverter(int id);
    static bool IsTutorCompleted(int id);
    static void SaveTutor(int id);

    // Seconds left in the generator's run, 1 when none is saved; 0 means it has stopped.
    static int GetGeneratorProgress(int conveerId, int generatorId);
    static void SaveGeneratorProgress(int conveerId, int generatorId, int value);
    // Generators bought for the converter turning `from` into `to`.
    static int GetGenerators(PartType from, PartType to);
    static void IncGenerators(PartType from, PartType to);

    static int GetConveerInputParts(int conveerId);
    static void SetConveerInputParts(int conveerId, int count);
    static int GetConveerOutputParts(int conveerId);
    static void SetConveerOutputParts(int conveerId, int count);

    // Parts lying on spawner `id` (its PartType's value) on the current Stage.
    static int GetSpawnParts(int id);
    static void SaveSpawnParts(int id, int count);

    // -1 when none is saved.
    static int GetBotEnergy(int id);
    static void SaveBotEnergy(int id, int value);

    static bool WasFreeBooster(BoostType boost);
    static void SetWasFreeBooster(BoostType boost, bool state);

    static bool IsAdditionalMechanicCompletedOnLevel(int level);
    static void SetAdditionalMechanicCompletedOnLevel(int level, bool state);

    static LevelMarkState GetLevelMarkState(int level);
    static void SaveLevelMarkState(int level, LevelMarkState state);

    // Under the upgrade item's own key; -1 when never written.
    static int GetUpgradeLevel(std::string_view key);
    static void SetUpgradeLevel(std::string_view key, int level);

    // The stage-change clears, run in the order ClearSpawnParts, ClearConverters,
    // ClearGeneratorsInfo, ClearGeneratorProgress.
    static void ClearSpawnParts();
    static void ClearConverters();
    static void ClearGeneratorsInfo();
    static void ClearGeneratorProgress();
};

}  // namespace game

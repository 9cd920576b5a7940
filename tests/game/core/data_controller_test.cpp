// The progress facade: defaults of a fresh install, the exact keys every operation reads
// and writes (saved games depend on them), boolean reading, and the stage-change clears.

#include "game/core/data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/base/log.h"
#include "engine/storage/storage.h"

namespace {

using engine::PrefValue;
using engine::Storage;
using game::BoostType;
using game::DataController;
using game::LevelMarkState;
using game::PartType;
using Contents = std::map<std::string, PrefValue>;

// Copies the whole store into a sorted map, so a test can compare the complete contents with a
// literal, whatever order the store visits its entries in. An entry too many fails such a
// comparison just as a missing one does.
Contents StoredEntries() {
    Contents all;
    Storage::Prefs().ForEach(
        [&](const std::string& key, const PrefValue& value) { all.emplace(key, value); });
    return all;
}

// DataController has only static calls over the one global Storage, so the fixture holds no
// object; opening and closing the store is all that separates one test from the next.
class DataControllerTest : public ::testing::Test {
protected:
    // An in-memory store starts empty, so no saved game on the machine can change a result.
    void SetUp() override { Storage::OpenInMemory(); }
    void TearDown() override { Storage::Close(); }
};

TEST_F(DataControllerTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    // The value is a callable so that the read happens in the loop below, and it returns int so
    // that booleans, enums and counts fit one table.
    struct Case {
        const char* read;
        std::function<int()> value;
        int expected;
    };
    // Most defaults are 0. CartTime, the last active bot, a bot's energy and an upgrade's level
    // read -1, which keeps "nothing saved" apart from a saved 0. Generator progress starts at 1.
    const Case cases[] = {
        {"Level", [] { return DataController::Level(); }, 0},
        {"Stage", [] { return DataController::Stage(); }, 0},
        {"Currency", [] { return DataController::Currency(); }, 0},
        {"CartTime", [] { return DataController::CartTime(); }, -1},
        {"IsUpgradeShopActivated", [] { return int{DataController::IsUpgradeShopActivated()}; }, 0},
        {"IsMovementTutorialPassed", [] { return int{DataController::IsMovementTutorialPassed()}; },
         0},
        {"WasFreeCart", [] { return int{DataController::WasFreeCart()}; }, 0},
        {"WasFreeGenerator", [] { return int{DataController::WasFreeGenerator()}; }, 0},
        {"IsTutorialCompleted", [] { return int{DataController::IsTutorialCompleted()}; }, 0},
        {"IsCartTook", [] { return int{DataController::IsCartTook()}; }, 0},
        {"IsAdsRemoved", [] { return int{DataController::IsAdsRemoved()}; }, 0},
        {"WasDynamiteTutorial", [] { return int{DataController::WasDynamiteTutorial()}; }, 0},
        {"WasBoosterTutorial", [] { return int{DataController::WasBoosterTutorial()}; }, 0},
        {"IsGlobalMapOpen", [] { return int{DataController::IsGlobalMapOpen()}; }, 0},
        {"IsFirstLevelMapWasOpen", [] { return int{DataController::IsFirstLevelMapWasOpen()}; }, 0},
        {"GetLastActiveBotId", [] { return DataController::GetLastActiveBotId(); }, -1},
        {"IsConverterBought", [] { return int{DataController::IsConverterBought(0)}; }, 0},
        {"IsTutorCompleted", [] { return int{DataController::IsTutorCompleted(3)}; }, 0},
        {"GetGeneratorProgress", [] { return DataController::GetGeneratorProgress(1, 3); }, 1},
        {"GetGenerators",
         [] { return DataController::GetGenerators(PartType::Plank, PartType::Block); }, 0},
        {"GetConveerInputParts", [] { return DataController::GetConveerInputParts(0); }, 0},
        {"GetConveerOutputParts", [] { return DataController::GetConveerOutputParts(1); }, 0},
        {"GetSpawnParts", [] { return DataController::GetSpawnParts(2); }, 0},
        {"GetBotEnergy", [] { return DataController::GetBotEnergy(0); }, -1},
        {"WasFreeBooster",
         [] { return int{DataController::WasFreeBooster(BoostType::PlayerSpeed)}; }, 0},
        {"IsAdditionalMechanicCompletedOnLevel",
         [] { return int{DataController::IsAdditionalMechanicCompletedOnLevel(0)}; }, 0},
        {"GetLevelMarkState",
         [] { return engine::EnumToInt(DataController::GetLevelMarkState(0)); }, 0},
        {"GetUpgradeLevel", [] { return DataController::GetUpgradeLevel("UpgradeSpeed"); }, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value(), c.expected) << c.read;
    // This runs after all the reads, so a getter that stored its default on the way would be
    // caught here.
    EXPECT_TRUE(StoredEntries().empty());
}

// What a write leaves in the store, entry for entry, and that the matching read finds it.
TEST_F(DataControllerTest, EachOperationUsesItsExactKey) {
    // The stored field is the entire expected content of the store after the write, not just the
    // entry of interest, so a side entry fails the case too.
    struct Case {
        const char* operation;
        std::function<void()> write;
        Contents stored;
        std::function<int()> read;
        int readBack;
    };
    // Ids are appended to the key as plain digits. Generator progress joins its two numbers
    // without a separator, so 1 and 3 give "generatorProgress13", while part and boost types
    // appear under their enum names. Renaming such an enum value would therefore lose saved
    // progress.
    const Case cases[] = {
        {"SetLevel",
         [] { DataController::SetLevel(4); },
         {{"level", 4}},
         [] { return DataController::Level(); },
         4},
        {"SetStage",
         [] { DataController::SetStage(2); },
         {{"stage", 2}},
         [] { return DataController::Stage(); },
         2},
        {"SetCurrency",
         [] { DataController::SetCurrency(1250); },
         {{"currency", 1250}},
         [] { return DataController::Currency(); },
         1250},
        {"SetCartTime",
         [] { DataController::SetCartTime(30); },
         {{"cartTime", 30}},
         [] { return DataController::CartTime(); },
         30},
        {"SetLastActiveBotId",
         [] { DataController::SetLastActiveBotId(2); },
         {{"last_active_bot_id", 2}},
         [] { return DataController::GetLastActiveBotId(); },
         2},
        {"SaveConverter",
         [] { DataController::SaveConverter(10); },
         {{"converter_10", 1}},
         [] { return int{DataController::IsConverterBought(10)}; },
         1},
        {"SaveTutor",
         [] { DataController::SaveTutor(12); },
         {{"is_tutorial_completed_12", 1}},
         [] { return int{DataController::IsTutorCompleted(12)}; },
         1},
        {"SaveGeneratorProgress",
         [] { DataController::SaveGeneratorProgress(1, 3, 40); },
         {{"generatorProgress13", 40}},
         [] { return DataController::GetGeneratorProgress(1, 3); },
         40},
        {"IncGenerators",
         [] { DataController::IncGenerators(PartType::Plank, PartType::Block); },
         {{"generators_from_Plank_to_Block", 1}},
         [] { return DataController::GetGenerators(PartType::Plank, PartType::Block); },
         1},
        {"IncGenerators twice",
         [] {
             // Each call reads the stored count and writes it back one higher, so two calls take
             // the same entry from 0 to 1 to 2.
             DataController::IncGenerators(PartType::Metal, PartType::Plastic);
             DataController::IncGenerators(PartType::Metal, PartType::Plastic);
         },
         {{"generators_from_Metal_to_Plastic", 2}},
         [] { return DataController::GetGenerators(PartType::Metal, PartType::Plastic); },
         2},
        {"SetConveerInputParts",
         [] { DataController::SetConveerInputParts(0, 7); },
         {{"conveerInputParts0", 7}},
         [] { return DataController::GetConveerInputParts(0); },
         7},
        {"SetConveerOutputParts",
         [] { DataController::SetConveerOutputParts(1, 2); },
         {{"conveerOutputParts1", 2}},
         [] { return DataController::GetConveerOutputParts(1); },
         2},
        {"SaveSpawnParts on stage 1",
         [] {
             // The spawner's key takes the stage from the stored Stage value, so the stage has to
             // be set before the save. Spawner 2 on stage 1 gives "spawnParts2_1", and the stage's
             // own entry shows up among the expected contents.
             DataController::SetStage(1);
             DataController::SaveSpawnParts(2, 5);
         },
         {{"stage", 1}, {"spawnParts2_1", 5}},
         [] { return DataController::GetSpawnParts(2); },
         5},
        {"SaveBotEnergy",
         [] { DataController::SaveBotEnergy(3, 80); },
         {{"botEnergy3", 80}},
         [] { return DataController::GetBotEnergy(3); },
         80},
        {"SetWasFreeBooster",
         [] { DataController::SetWasFreeBooster(BoostType::SellReward, true); },
         {{"wasFreeBooster_SellReward", 1}},
         [] { return int{DataController::WasFreeBooster(BoostType::SellReward)}; },
         1},
        {"SetAdditionalMechanicCompletedOnLevel",
         [] { DataController::SetAdditionalMechanicCompletedOnLevel(6, true); },
         {{"additionalMechanic_6", 1}},
         [] { return int{DataController::IsAdditionalMechanicCompletedOnLevel(6)}; },
         1},
        {"SaveLevelMarkState",
         [] { DataController::SaveLevelMarkState(5, LevelMarkState::Completed); },
         {{"levelMark5", 2}},
         [] { return engine::EnumToInt(DataController::GetLevelMarkState(5)); },
         2},
        {"SetUpgradeLevel",
         [] { DataController::SetUpgradeLevel("UpgradeSpeed", 3); },
         {{"UpgradeSpeed", 3}},
         [] { return DataController::GetUpgradeLevel("UpgradeSpeed"); },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The store is opened anew for each case; otherwise the entry for "level" from the first
        // case would still be there when the second one compares the contents.
        Storage::OpenInMemory();
        c.write();
        // The contents are compared before the read, so nothing the getter might do can affect
        // them.
        EXPECT_EQ(StoredEntries(), c.stored);
        EXPECT_EQ(c.read(), c.readBack);
    }
}

TEST_F(DataControllerTest, BooleansAreStoredAsOneAndZeroAndReadTrueWhenNonZero) {
    // Getter and setter are paired with the raw key, so each can be checked against the store and
    // not just against the other. The last two rows wrap calls that take a further argument.
    struct Case {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    using DC = DataController;
    const Case cases[] = {
        {"upgradeShopActivated", DC::IsUpgradeShopActivated, DC::SetIsUpgradeShopActivated},
        {"movementTutorial", DC::IsMovementTutorialPassed, DC::SetIsMovementTutorialPassed},
        {"freeCart", DC::WasFreeCart, DC::SetWasFreeCart},
        {"freeGenerator", DC::WasFreeGenerator, DC::SetWasFreeGenerator},
        {"is_tutorial_completed", DC::IsTutorialCompleted, DC::SetIsTutorialCompleted},
        {"isCartTook", DC::IsCartTook, DC::SetIsCartTook},
        {"isAdsRemoved", DC::IsAdsRemoved, DC::SetIsAdsRemoved},
        {"dynamiteTutorial", DC::WasDynamiteTutorial, DC::SetWasDynamiteTutorial},
        {"wasBoosterTutorial", DC::WasBoosterTutorial, DC::SetWasBoosterTutorial},
        {"globalMap", DC::IsGlobalMapOpen, DC::SetIsGlobalMapOpen},
        {"firstLevelMap", DC::IsFirstLevelMapWasOpen, DC::SetIsFirstLevelMapWasOpen},
        {"wasFreeBooster_Bots", [] { return DC::WasFreeBooster(BoostType::Bots); },
         [](bool v) { DC::SetWasFreeBooster(BoostType::Bots, v); }},
        {"additionalMechanic_0", [] { return DC::IsAdditionalMechanicCompletedOnLevel(0); },
         [](bool v) { DC::SetAdditionalMechanicCompletedOnLevel(0, v); }},
    };
    // The reference can be kept for the whole loop because this test does not open the store
    // again.
    auto& prefs = Storage::Prefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(true);
        // The fallback of -9 is neither 0 nor 1, so a value missing under this key cannot pass for
        // a stored one.
        EXPECT_EQ(prefs.GetInt(c.key, -9), 1);
        EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_EQ(prefs.GetInt(c.key, -9), 0);
        EXPECT_FALSE(c.get());
        // The setters write only 1 and 0. The values 2 and -1 are put in directly to show that the
        // getter tests for non-zero, and neither for equality with 1 nor for a positive number.
        prefs.SetInt(c.key, 2);
        EXPECT_TRUE(c.get());
        prefs.SetInt(c.key, -1);
        EXPECT_TRUE(c.get());
        prefs.SetString(c.key, "1");  // not an integer: reads false
        EXPECT_FALSE(c.get());
    }
}

TEST_F(DataControllerTest, SpawnerCountsBelongToTheStageOfTheCall) {
    DataController::SetStage(1);
    DataController::SaveSpawnParts(2, 5);
    DataController::SetStage(0);
    // The 5 was saved under stage 1, so on stage 0 the same spawner has no entry and reads the
    // default.
    EXPECT_EQ(DataController::GetSpawnParts(2), 0);
    DataController::SaveSpawnParts(2, 9);
    DataController::SetStage(1);
    // The 9 went to "spawnParts2_0" and left "spawnParts2_1" alone, so going back to stage 1 finds
    // the 5 again.
    EXPECT_EQ(DataController::GetSpawnParts(2), 5);
}

TEST_F(DataControllerTest, ALevelMarkOutsideTheEnumReadsClosedAndIsReported) {
    // Collects log lines of level Error and above. The observer is a static function that gets its
    // object through the void pointer, so the same Capture must be passed when it is registered.
    struct Capture {
        std::vector<std::string> errors;
        static void Observe(engine::log::Level level, std::string_view line, void* self) {
            if (level >= engine::log::Level::Error)
                static_cast<Capture*>(self)->errors.emplace_back(line);
        }
    } capture;
    engine::log::SetObserver(&Capture::Observe, &capture);
    // The value is written directly to the store, because SaveLevelMarkState takes the enum and a
    // 7 has no name there.
    Storage::Prefs().SetInt("levelMark3", 7);
    const LevelMarkState state = DataController::GetLevelMarkState(3);
    // The observer is removed before the first check. A failing ASSERT returns from the test at
    // once, and the log would then keep a pointer to a local object that is gone.
    engine::log::SetObserver(nullptr, nullptr);

    EXPECT_EQ(state, LevelMarkState::Closed);
    // This has to be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("'levelMark3'"), std::string::npos) << capture.errors[0];
}

TEST_F(DataControllerTest, ClearConvertersWritesZerosForConvertersZeroAndOne) {
    // Converter 2 is filled in the same way as the others and serves as the control: the clear
    // must not touch it.
    for (int id : {0, 1, 2}) {
        DataController::SaveConverter(id);
        DataController::SetConveerInputParts(id, 5);
        DataController::SetConveerOutputParts(id, 6);
    }

    DataController::ClearConverters();

    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        // These getters return 0 or false for a missing entry as well, so on their own they cannot
        // tell a written zero from a deleted key.
        EXPECT_FALSE(DataController::IsConverterBought(id));
        EXPECT_EQ(DataController::GetConveerInputParts(id), 0);
        EXPECT_EQ(DataController::GetConveerOutputParts(id), 0);
    }
    // The raw contents settle that question: at() throws if the key is missing, so these lines
    // pass only if a zero was really stored. One key of each kind is sampled.
    const Contents all = StoredEntries();
    EXPECT_EQ(all.at("converter_0"), PrefValue(0));
    EXPECT_EQ(all.at("conveerInputParts1"), PrefValue(0));
    EXPECT_EQ(all.at("conveerOutputParts0"), PrefValue(0));
    EXPECT_TRUE(DataController::IsConverterBought(2));
    EXPECT_EQ(DataController::GetConveerInputParts(2), 5);
}

TEST_F(DataControllerTest, ClearGeneratorsInfoDeletesThePairsWithoutDynamit) {
    constexpr PartType kAll[] = {PartType::Plank, PartType::Block,   PartType::Brick,
                                 PartType::Metal, PartType::Plastic, PartType::Dynamit};
    // All ordered pairs are counted once, a type paired with itself included, which makes 6 x 6 =
    // 36 entries.
    for (PartType from : kAll)
        for (PartType to : kAll) DataController::IncGenerators(from, to);

    DataController::ClearGeneratorsInfo();

    for (PartType from : kAll)
        for (PartType to : kAll) {
            // The pair is kept if Dynamit stands on either side, so the direction makes no
            // difference.
            const bool dynamit = from == PartType::Dynamit || to == PartType::Dynamit;
            EXPECT_EQ(DataController::GetGenerators(from, to), dynamit ? 1 : 0)
                << engine::EnumName(from) << " to " << engine::EnumName(to);
        }
    // Of the 36 pairs, the 5 x 5 = 25 without Dynamit are deleted and 11 remain. The getters alone
    // could not show this, because a stored zero and a missing entry read the same.
    EXPECT_EQ(StoredEntries().size(), 11u);  // only the Dynamit pairs are left
}

TEST_F(DataControllerTest, ClearGeneratorProgressBringsBackTheDefaultOne) {
    // Zero is saved on purpose: the default is 1, so a deleted entry reads 1 and one that survived
    // reads 0.
    for (int c : {0, 1, 2})
        for (int g = 0; g < 4; ++g) DataController::SaveGeneratorProgress(c, g, 0);

    DataController::ClearGeneratorProgress();

    EXPECT_EQ(DataController::GetGeneratorProgress(1, 3), 1);
    for (int c : {0, 1})
        for (int g = 0; g < 4; ++g) EXPECT_EQ(DataController::GetGeneratorProgress(c, g), 1);
    // Twelve entries were saved, four for each of three converters, and the clear removes the
    // eight of converters 0 and 1.
    EXPECT_EQ(StoredEntries().size(), 4u);  // converter 2's were not the clear's to delete
    EXPECT_EQ(DataController::GetGeneratorProgress(2, 0), 0);
}

// After a scene's last stage the clears run while Stage still names that stage; stage 0's
// spawner must start empty when the scene reloads.
TEST_F(DataControllerTest, ClearSpawnPartsEmptiesEverySpawnerOfEveryStage) {
    // Four stages with five spawners each give 20 entries. The counts run from 10 to 14, so
    // anything left over differs from the default of 0.
    for (int stage = 0; stage < 4; ++stage) {
        DataController::SetStage(stage);
        for (int id = 0; id < 5; ++id) DataController::SaveSpawnParts(id, 10 + id);
    }
    // An unrelated entry shows that the clear removes spawner keys and does not empty the store.
    DataController::SetCurrency(300);

    DataController::ClearSpawnParts();

    // The whole store is compared because GetSpawnParts sees only the current stage, which the
    // loop left at 3; entries left behind for stages 0 to 2 would go unnoticed through it.
    EXPECT_EQ(StoredEntries(), (Contents{{"stage", 3}, {"currency", 300}}));
    DataController::SetStage(0);
    for (int id = 0; id < 5; ++id) EXPECT_EQ(DataController::GetSpawnParts(id), 0) << id;
}

}  // namespace

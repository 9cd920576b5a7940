/*
 * Keeps the player's progress as integers in the preference store, one string key per value. Plain
 * accessors use a fixed key; those with an id, stage, level or enum build theirs with Key, then
 * all go through the small read and write helpers to Prefs(). The default passed at a read decides
 * what a fresh save looks like. The Clear methods rebuild the keys that the accessors use, so a
 * format string changed in a getter must change in its setter and its clear as well.
 */
#include "game/core/data_controller.h"

#include "engine/base/log.h"
#include "engine/storage/storage.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace game {
namespace {

// A composed key in a stack buffer, because some are read every frame. 64 characters hold
// the longest ("generators_from_Plastic_to_Plastic", or a prefix with two 11-character ids).
class Key {
public:
    // The format string is checked against the argument types at compile time. The text is built
    // in place, with no string allocated for it.
    template <class... Args>
    explicit Key(fmt::format_string<Args...> format, Args&&... args) {
        const auto result =
            fmt::format_to_n(buffer_.data(), buffer_.size(), format, std::forward<Args>(args)...);
        // format_to_n reports the full length the text would have had, even when it stopped at the
        // buffer's end. A 70-character key would report 70, and the min brings that back to the 64
        // characters really written, so the view never runs past the buffer.
        size_ = std::min(result.size, buffer_.size());
    }
    // The view points into this object and has no terminating zero. A temporary Key passed
    // straight to ReadInt lives until that call ends; a view kept longer would dangle.
    operator std::string_view() const { return {buffer_.data(), size_}; }

private:
    std::array<char, 64> buffer_;
    std::size_t size_;
};

engine::PrefsStore& Prefs() {
    return engine::Storage::Prefs();
}

int ReadInt(std::string_view key, int defaultValue) {
    return Prefs().GetInt(key, defaultValue);
}
void WriteInt(std::string_view key, int value) {
    Prefs().SetInt(key, value);
}
// A key that was never written reads as 0, hence false, so a flag means "has happened" and a fresh
// save has none set.
bool ReadBool(std::string_view key) {
    return Prefs().GetInt(key, 0) != 0;
}
void WriteBool(std::string_view key, bool value) {
    Prefs().SetInt(key, value ? 1 : 0);
}

// Dynamit never goes through a converter, so it has no generator counts.
constexpr PartType kConvertibleKinds[] = {PartType::Plank, PartType::Block, PartType::Brick,
                                          PartType::Metal, PartType::Plastic};
// The clears below walk these ids. A converter with an id not listed here would keep its bought
// flag, part counts and generator progress across them.
constexpr int kConverterIds[] = {0, 1};
constexpr int kGeneratorsPerConverter = 4;
// One spawner per kind from Plank to Plastic, and more stages than any level scene holds.
constexpr int kSpawnerCount = 5;
constexpr int kMaxStages = 16;

}  // namespace

int DataController::Level() {
    return ReadInt("level", 0);
}
void DataController::SetLevel(int value) {
    WriteInt("level", value);
}
int DataController::Stage() {
    return ReadInt("stage", 0);
}
void DataController::SetStage(int value) {
    WriteInt("stage", value);
}
int DataController::Currency() {
    return ReadInt("currency", 0);
}
void DataController::SetCurrency(int value) {
    WriteInt("currency", value);
}
// The default is -1 and not 0, so a countdown that was saved at 0 can be told from one never
// saved.
int DataController::CartTime() {
    return ReadInt("cartTime", -1);
}
void DataController::SetCartTime(int value) {
    WriteInt("cartTime", value);
}

bool DataController::IsUpgradeShopActivated() {
    return ReadBool("upgradeShopActivated");
}
void DataController::SetIsUpgradeShopActivated(bool value) {
    WriteBool("upgradeShopActivated", value);
}
bool DataController::IsMovementTutorialPassed() {
    return ReadBool("movementTutorial");
}
void DataController::SetIsMovementTutorialPassed(bool value) {
    WriteBool("movementTutorial", value);
}
bool DataController::WasFreeCart() {
    return ReadBool("freeCart");
}
void DataController::SetWasFreeCart(bool value) {
    WriteBool("freeCart", value);
}
bool DataController::WasFreeGenerator() {
    return ReadBool("freeGenerator");
}
void DataController::SetWasFreeGenerator(bool value) {
    WriteBool("freeGenerator", value);
}
bool DataController::IsTutorialCompleted() {
    return ReadBool("is_tutorial_completed");
}
void DataController::SetIsTutorialCompleted(bool value) {
    WriteBool("is_tutorial_completed", value);
}
bool DataController::IsCartTook() {
    return ReadBool("isCartTook");
}
void DataController::SetIsCartTook(bool value) {
    WriteBool("isCartTook", value);
}
bool DataController::IsAdsRemoved() {
    return ReadBool("isAdsRemoved");
}
void DataController::SetIsAdsRemoved(bool value) {
    WriteBool("isAdsRemoved", value);
}
bool DataController::WasDynamiteTutorial() {
    return ReadBool("dynamiteTutorial");
}
void DataController::SetWasDynamiteTutorial(bool value) {
    WriteBool("dynamiteTutorial", value);
}
bool DataController::WasBoosterTutorial() {
    return ReadBool("wasBoosterTutorial");
}
void DataController::SetWasBoosterTutorial(bool value) {
    WriteBool("wasBoosterTutorial", value);
}
bool DataController::IsGlobalMapOpen() {
    return ReadBool("globalMap");
}
void DataController::SetIsGlobalMapOpen(bool value) {
    WriteBool("globalMap", value);
}
bool DataController::IsFirstLevelMapWasOpen() {
    return ReadBool("firstLevelMap");
}
void DataController::SetIsFirstLevelMapWasOpen(bool value) {
    WriteBool("firstLevelMap", value);
}

int DataController::GetLastActiveBotId() {
    return ReadInt("last_active_bot_id", -1);
}
void DataController::SetLastActiveBotId(int id) {
    WriteInt("last_active_bot_id", id);
}

bool DataController::IsConverterBought(int id) {
    return ReadBool(Key("converter_{}", id));
}
void DataController::SaveConverter(int id) {
    WriteBool(Key("converter_{}", id), true);
}
// These per-id flags are separate from the single "is_tutorial_completed" flag: id 0 uses
// "is_tutorial_completed_0", and setting one does not touch the other.
bool DataController::IsTutorCompleted(int id) {
    return ReadBool(Key("is_tutorial_completed_{}", id));
}
void DataController::SaveTutor(int id) {
    WriteBool(Key("is_tutorial_completed_{}", id), true);
}

// The two ids run together with no separator; they stay single digits, so keys cannot clash.
int DataController::GetGeneratorProgress(int conveerId, int generatorId) {
    return ReadInt(Key("generatorProgress{}{}", conveerId, generatorId), 1);
}
void DataController::SaveGeneratorProgress(int conveerId, int generatorId, int value) {
    WriteInt(Key("generatorProgress{}{}", conveerId, generatorId), value);
}

// The key holds member names, not numbers, and the order counts: Plank to Block reads
// "generators_from_Plank_to_Block", a different count from Block to Plank. Renaming a PartType
// member would leave the saved counts under the old name.
int DataController::GetGenerators(PartType from, PartType to) {
    return ReadInt(Key("generators_from_{}_to_{}", engine::EnumName(from), engine::EnumName(to)),
                   0);
}
// Adds one by reading and writing back under the same key. A missing count reads 0, so the first
// purchase stores 1.
void DataController::IncGenerators(PartType from, PartType to) {
    const Key key("generators_from_{}_to_{}", engine::EnumName(from), engine::EnumName(to));
    WriteInt(key, ReadInt(key, 0) + 1);
}

int DataController::GetConveerInputParts(int conveerId) {
    return ReadInt(Key("conveerInputParts{}", conveerId), 0);
}
void DataController::SetConveerInputParts(int conveerId, int count) {
    WriteInt(Key("conveerInputParts{}", conveerId), count);
}
int DataController::GetConveerOutputParts(int conveerId) {
    return ReadInt(Key("conveerOutputParts{}", conveerId), 0);
}
void DataController::SetConveerOutputParts(int conveerId, int count) {
    WriteInt(Key("conveerOutputParts{}", conveerId), count);
}

// The stage is read from the store at the moment of the call: spawner 2 on stage 3 uses
// "spawnParts2_3". Once SetStage has run, the same id refers to another pile, so a count that
// belongs to the old stage must be saved before the stage changes.
int DataController::GetSpawnParts(int id) {
    return ReadInt(Key("spawnParts{}_{}", id, Stage()), 0);
}
void DataController::SaveSpawnParts(int id, int count) {
    WriteInt(Key("spawnParts{}_{}", id, Stage()), count);
}

int DataController::GetBotEnergy(int id) {
    return ReadInt(Key("botEnergy{}", id), -1);
}
void DataController::SaveBotEnergy(int id, int value) {
    WriteInt(Key("botEnergy{}", id), value);
}

// The key ends in the member's name, such as "wasFreeBooster_SellReward", so each boost has its
// own flag and renaming a member resets it.
bool DataController::WasFreeBooster(BoostType boost) {
    return ReadBool(Key("wasFreeBooster_{}", engine::EnumName(boost)));
}
void DataController::SetWasFreeBooster(BoostType boost, bool state) {
    WriteBool(Key("wasFreeBooster_{}", engine::EnumName(boost)), state);
}

// LevelController::LoadLevel passes the current Level here to choose between demolition and
// building. The key carries the level alone, not the stage.
bool DataController::IsAdditionalMechanicCompletedOnLevel(int level) {
    return ReadBool(Key("additionalMechanic_{}", level));
}
void DataController::SetAdditionalMechanicCompletedOnLevel(int level, bool state) {
    WriteBool(Key("additionalMechanic_{}", level), state);
}

// Checks the stored number before handing it out, so callers receive only listed states.
LevelMarkState DataController::GetLevelMarkState(int level) {
    const Key key("levelMark{}", level);
    const int stored = ReadInt(key, engine::EnumToInt(LevelMarkState::Closed));
    // The enum has int as its fixed underlying type, so casting a number that no member has is
    // well defined and can be tested afterwards.
    const auto state = static_cast<LevelMarkState>(stored);
    // An empty name marks a number outside the table. A stored 2 has the name Completed and is
    // returned; a stored 7 has none, so it is logged and Closed is returned. The store is not
    // corrected, so the message comes again at the next read until SaveLevelMarkState overwrites
    // the value.
    if (engine::EnumName(state).empty()) {
        engine::log::Error(
            "Preference '{}' holds {}, which is no LevelMarkState; it reads as "
            "Closed",
            std::string_view(key), stored);
        return LevelMarkState::Closed;
    }
    return state;
}
void DataController::SaveLevelMarkState(int level, LevelMarkState state) {
    WriteInt(Key("levelMark{}", level), engine::EnumToInt(state));
}

// The caller's key is used as it is, with no prefix, so it must differ from the other keys here,
// such as "level" or "currency". The -1 tells an item never written from one at level 0.
int DataController::GetUpgradeLevel(std::string_view key) {
    return ReadInt(key, -1);
}
void DataController::SetUpgradeLevel(std::string_view key, int level) {
    WriteInt(key, level);
}

// The counts of every stage, not only the one that opens: after a scene's last stage the
// clears run before Stage returns to 0, and stage 0's spawner must then start empty instead
// of with the pile left from the previous pass through that stage.
void DataController::ClearSpawnParts() {
    // Goes through 5 spawners times 16 stages, 80 keys in all. The stage comes from the loop and
    // not from Stage(), which is why the result does not depend on whether the stage has changed
    // yet.
    for (int id = 0; id < kSpawnerCount; ++id)
        for (int stage = 0; stage < kMaxStages; ++stage)
            Prefs().DeleteKey(Key("spawnParts{}_{}", id, stage));
}

// Zeros are written, not deletions: the keys stay, reading "not bought" and empty.
void DataController::ClearConverters() {
    for (int id : kConverterIds) {
        WriteBool(Key("converter_{}", id), false);
        SetConveerInputParts(id, 0);
        SetConveerOutputParts(id, 0);
    }
}

// Deletes all 25 ordered pairs of the five kinds, same-kind pairs included, so the clear need not
// know which conversions exist. GetGenerators then reads 0 for each.
void DataController::ClearGeneratorsInfo() {
    for (PartType from : kConvertibleKinds)
        for (PartType to : kConvertibleKinds)
            Prefs().DeleteKey(
                Key("generators_from_{}_to_{}", engine::EnumName(from), engine::EnumName(to)));
}

// Deleted, so every generator's progress reads its default 1 again.
void DataController::ClearGeneratorProgress() {
    // Two converters with four generators each make 8 keys, "generatorProgress00" to
    // "generatorProgress13".
    for (int conveerId : kConverterIds)
        for (int generatorId = 0; generatorId < kGeneratorsPerConverter; ++generatorId)
            Prefs().DeleteKey(Key("generatorProgress{}{}", conveerId, generatorId));
}

}  // namespace game

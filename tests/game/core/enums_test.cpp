/*
 * Pins down the names and numbers of the game's shared enums, so a renamed, renumbered, added or
 * dropped member fails here. The single test hands each enum's expected list to ExpectMembers,
 * which compares it with the engine's traits table and then converts each entry from name to value
 * and from value to name. The calls share no state, so a failure in one enum leaves the others to
 * be checked.
 */
#include "game/core/enums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// One expected entry. The string_view does not own its text, which works because the lists below
// are built from string literals that live as long as the program.
struct Member {
    std::string_view name;
    int value;
};

// Every member of E must carry its fixed number and name, and both must map back.
template <class E>
void ExpectMembers(std::string_view enumName, const std::vector<Member>& expected) {
    // Failures are reported with the enum's name, and inside the loop also with the member's,
    // because the same checks run for many enums.
    SCOPED_TRACE(enumName);
    EXPECT_EQ(engine::EnumTraits<E>::kName, enumName);
    // The loop below walks only the expected list, so an enumerator added to the table but not
    // here would slip past it; the size check catches that.
    ASSERT_EQ(std::size(engine::EnumTraits<E>::kEntries), expected.size());
    for (const Member& m : expected) {
        SCOPED_TRACE(m.name);
        const auto parsed = engine::EnumFromName<E>(m.name);
        // ASSERT, since the next line dereferences the result. It leaves only this helper: the
        // enum's remaining members are skipped, but the test goes on to the next enum.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(engine::EnumToInt(*parsed), m.value);
        EXPECT_EQ(engine::EnumName(static_cast<E>(m.value)), m.name);
    }
}

TEST(SharedEnums, NamesAndValuesRoundTrip) {
    using namespace game;
    // Names are compared letter for letter: Dynamit here has no final e, while
    // AdditionalMechanicType below has Dynamite.
    ExpectMembers<PartType>(
        "PartType",
        {{"Plank", 0}, {"Block", 1}, {"Brick", 2}, {"Metal", 3}, {"Plastic", 4}, {"Dynamit", 5}});
    ExpectMembers<BoostType>(
        "BoostType", {{"PlayerSpeed", 0}, {"ConvertingSpeed", 1}, {"SellReward", 2}, {"Bots", 3}});
    // Values start at -1, so a value is not its position in the list: Default is entry 0 with
    // value -1, and Fountain2 is entry 19 with value 18.
    ExpectMembers<BuildingsType>(
        "BuildingsType",
        {{"Default", -1}, {"House", 0},       {"Garage", 1},    {"Pavilion", 2},
         {"Seesaw", 3},   {"Animals1", 4},    {"Animals2", 5},  {"Fontain", 6},
         {"Pool", 7},     {"Basketball", 8},  {"LoftHouse", 9}, {"ThirdHouse", 10},
         {"Bridge", 11},  {"DeckChairs", 12}, {"Pier", 13},     {"DogHouse", 14},
         {"Cafe", 15},    {"VIPZone", 16},    {"MainHall", 17}, {"Fountain2", 18}});
    // The same four names, in the same order, are the stage nodes that the level scene fixture
    // looks up by index.
    ExpectMembers<LevelsEnum>(
        "LevelsEnum", {{"LevelDog", 0}, {"LevelPool", 1}, {"LevelBridge", 2}, {"LevelCafe", 3}});
    ExpectMembers<LevelMarkState>("LevelMarkState",
                                  {{"Closed", 0}, {"Active", 1}, {"Completed", 2}});
    ExpectMembers<AdditionalMechanicType>("AdditionalMechanicType",
                                          {{"Bulldozer", 0}, {"Dynamite", 1}});
    ExpectMembers<UpgradeType>("UpgradeType", {{"Speed", 0}, {"Capacity", 1}});
    ExpectMembers<SoundEnum>("SoundEnum", {{"BackgroundMusic", 0},
                                           {"ButtonClick", 1},
                                           {"FootStep", 2},
                                           {"Hammer", 3},
                                           {"Drill", 4},
                                           {"BuyableCanvasButton", 5},
                                           {"Explosion", 6},
                                           {"Currency", 7},
                                           {"Fire", 8},
                                           {"HoseWater", 9}});
    ExpectMembers<BackSoundEnum>("BackSoundEnum", {{"MainTheme", 0}});
    // Fire is also a SoundEnum member; the lookup goes by enum type, so equal names in two enums
    // do not clash.
    ExpectMembers<VisualEffectEnum>("VisualEffectEnum", {{"None", 0},
                                                         {"Confetti", 1},
                                                         {"Firework", 2},
                                                         {"Smoke", 3},
                                                         {"Hearts", 4},
                                                         {"Puff360", 5},
                                                         {"Puff180", 6},
                                                         {"Dust", 7},
                                                         {"Fire", 8},
                                                         {"Fire2", 9}});
    ExpectMembers<PointerEnum>("PointerEnum", {{"Default", 0}, {"Toaster", 1}, {"Resources", 2}});
    ExpectMembers<PointerTextEnum>("PointerTextEnum", {{"None", 0}, {"Main", 1}, {"Additive", 2}});
    ExpectMembers<CameraEnum>("CameraEnum", {{"None", 0}, {"Main", 1}});
    // Analytics event names are these identifiers exactly.
    ExpectMembers<AnalyticsEnum>("AnalyticsEnum", {{"Empty", 0},
                                                   {"First_login", 1},
                                                   {"Session_start", 2},
                                                   {"Level_start", 3},
                                                   {"Level_end", 4},
                                                   {"First_item_completed", 5},
                                                   {"Tutorial_start", 6},
                                                   {"Tutorial_end", 7},
                                                   {"Item_completed", 8},
                                                   {"Generator_bought", 9},
                                                   {"Resource_sell", 10},
                                                   {"Conveer_enter", 11},
                                                   {"Object_bought", 12},
                                                   {"Mechanic_start", 13},
                                                   {"Mechanic_end", 14},
                                                   {"Building_selected", 15},
                                                   {"Bulldozer_start", 16},
                                                   {"Bulldozer_end", 17},
                                                   {"NoAds", 18}});
}

}  // namespace

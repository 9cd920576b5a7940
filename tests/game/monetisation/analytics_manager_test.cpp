// Tuning values and their defaults, the analytics log lines, the single live manager and the
// first-login marker.

#include "game/monetisation/analytics_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::AnalyticsEnum;
using game::AnalyticsManager;

constexpr const char* kSceneWithManager =
    R"({"name": "t", "nodes": [{"name": "Analytics", "components": [{"type": "AnalyticsManager"}]}]})";

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // A scene change to a file that holds a manager of its own.
    void LoadLaterScene() {
        // Written to disk because this scene change goes through Load with a path, unlike the
        // first scene, which is loaded from text.
        const std::filesystem::path file =
            std::filesystem::path(::testing::TempDir()) / "LaterScene.scene.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it. The "Other" node is there to show that only the duplicate manager is
        // removed.
        std::ofstream(file) << R"({"name": "LaterScene", "nodes": [
            {"name": "Analytics", "components": [{"type": "AnalyticsManager"}]},
            {"name": "Other"}]})";
        // Load returns an error text, empty on success. A failed ASSERT leaves only this helper,
        // so the calling test would still run on.
        ASSERT_EQ(world.Load(file.string()), "");
    }

    testing_support::TestWorld world;
    // Declared after the world, so it is built once the engine exists and is destroyed before it.
    game_tests::LogRecorder log;
};

TEST_F(AnalyticsManagerTest, EveryTuningValueHasItsBuiltInDefault) {
    world.LoadText(kSceneWithManager);
    const AnalyticsManager& m = AnalyticsManager::Instance();
    // Turns whole numbers, fractions and flags into one type so that they fit a single table; true
    // becomes 1. Defaults such as 1.5 and 4.0 are exact in binary, so the comparison needs no
    // wider tolerance.
    const auto D = [](auto value) { return static_cast<double>(value); };
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"IntInterval", D(m.IntInterval()), 60},
        {"ConstructionPartsMultiplier", D(m.ConstructionPartsMultiplier()), 1.0},
        {"GlobalMapOnFirstLevel", D(m.GlobalMapOnFirstLevel()), 1},
        {"PartCost", D(m.PartCost()), 10},
        {"BonusCount", D(m.BonusCount()), 25},
        {"BonusTime", D(m.BonusTime()), 1.5},
        {"StartSpeed", D(m.StartSpeed()), 4.0},
        {"SellTime", D(m.SellTime()), 60},
        {"SpeedTime", D(m.SpeedTime()), 180},
        {"ConveerTime", D(m.ConveerTime()), 180},
        {"BotsTime", D(m.BotsTime()), 120},
        {"CartTime", D(m.CartTime()), 120},
        {"PromoTime", D(m.PromoTime()), 10},
        {"PromoInterval", D(m.PromoInterval()), 60},
        {"PromoOnce", D(m.PromoOnce()), 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
}

TEST_F(AnalyticsManagerTest, AValueOutsideItsRangeIsRefusedAndTheOldOneKept) {
    // No scene is loaded here, so this call is what creates the manager.
    AnalyticsManager& m = AnalyticsManager::Instance();
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<double()> read;
        double kept;
    };
    // Each row tries one refused value, and since nothing else has been set, the value kept is the
    // built-in default. The limits differ: PartCost and ConstructionPartsMultiplier refuse even 0,
    // while the other rows try negative numbers.
    const Case cases[] = {
        {"PartCost", [&] { m.SetPartCost(0); }, [&] { return m.PartCost(); }, 10},
        {"IntInterval", [&] { m.SetIntInterval(-5); }, [&] { return m.IntInterval(); }, 60},
        {"ConstructionPartsMultiplier", [&] { m.SetConstructionPartsMultiplier(0); },
         [&] { return m.ConstructionPartsMultiplier(); }, 1.0},
        {"StartSpeed", [&] { m.SetStartSpeed(-1); }, [&] { return m.StartSpeed(); }, 4.0},
        {"BonusTime", [&] { m.SetBonusTime(-0.5f); }, [&] { return m.BonusTime(); }, 1.5},
        {"PromoInterval", [&] { m.SetPromoInterval(-1); }, [&] { return m.PromoInterval(); }, 60},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the message found below must come from this row's setter.
        log.Clear();
        c.set();
        EXPECT_DOUBLE_EQ(c.read(), c.kept) << c.name;
        EXPECT_TRUE(log.Contains(std::string("tuning value ") + c.name)) << c.name;
    }
    // The counterpart of the refusals: a valid value replaces the old one, and SellTime takes the
    // 0 that PartCost turned down.
    m.SetPartCost(12);
    m.SetSellTime(0);
    EXPECT_EQ(m.PartCost(), 12);
    EXPECT_EQ(m.SellTime(), 0) << "a zero duration is allowed";
}

TEST_F(AnalyticsManagerTest, AnEventIsOneErrorChannelLineWithItsNameAndParameter) {
    // LogEvent is static and needs no scene. The line is the fixed prefix, the enumerator's name,
    // a space and the parameter, so renaming an enumerator changes the logged text.
    AnalyticsManager::LogEvent(AnalyticsEnum::Level_start, "3");
    AnalyticsManager::LogEvent(AnalyticsEnum::Generator_bought, "from_Plank_to_Block2");
    AnalyticsManager::LogEvent(AnalyticsEnum::Item_completed, "lvl0_3_DogHouse");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "LogEvent====Level_start 3");
    EXPECT_EQ(log.Lines()[1].text, "LogEvent====Generator_bought from_Plank_to_Block2");
    EXPECT_EQ(log.Lines()[2].text, "LogEvent====Item_completed lvl0_3_DogHouse");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::log::Level::Error);
}

TEST_F(AnalyticsManagerTest, TheFirstManagerStaysAcrossLoadsAndLaterCopiesRemoveThemselves) {
    world.LoadText(kSceneWithManager);
    engine::Weak<AnalyticsManager> first = &AnalyticsManager::Instance();
    ASSERT_TRUE(first);
    // Differs from the default of 10, so finding 15 after the load shows that the tuned manager is
    // still in use and no fresh one took its place.
    first->SetPartCost(15);

    LoadLaterScene();
    // The duplicate is looked for after one step, by which time it must have removed itself.
    world.Step();
    EXPECT_EQ(&AnalyticsManager::Instance(), first.Get());
    EXPECT_EQ(AnalyticsManager::Instance().PartCost(), 15);
    // The surviving manager lives in the persistent scene, so a search of the active scene must
    // find no "Analytics" node at all.
    EXPECT_EQ(world.Scene().Find("Analytics"), nullptr) << "the later scene's copy is gone";
    EXPECT_NE(world.Scene().Find("Other"), nullptr) << "and only its own node";
    EXPECT_EQ(world.Engine().PersistentScene().FindObjectsOfType<AnalyticsManager>().size(), 1u);
}

TEST_F(AnalyticsManagerTest, AManagerIsCreatedOnFirstUseWhenNoSceneHasOne) {
    // Asking HasInstance must not create a manager. Only the call to Instance does, and it puts
    // the new one in the persistent scene, where scene changes leave it alone.
    EXPECT_FALSE(AnalyticsManager::HasInstance());
    AnalyticsManager& made = AnalyticsManager::Instance();
    EXPECT_TRUE(AnalyticsManager::HasInstance());
    EXPECT_EQ(&made.GetNode().GetScene(), &world.Engine().PersistentScene());
    EXPECT_EQ(&AnalyticsManager::Instance(), &made);
}

TEST_F(AnalyticsManagerTest, TheFirstLoginIsMarkedOnceAndNeverOverwritten) {
    world.LoadText(kSceneWithManager);
    // Loading alone does not write the marker. It appears with the first step, when the component
    // starts.
    EXPECT_FALSE(engine::Storage::Prefs().HasKey("firstLoginKey")) << "written when it starts";
    world.Step();
    EXPECT_EQ(engine::Storage::Prefs().GetInt("firstLoginKey"), 1);

    // A value the game does not write itself: had the second scene stored the marker again, it
    // would read 1 and not 7.
    engine::Storage::Prefs().SetInt("firstLoginKey", 7);
    LoadLaterScene();
    world.Step();
    EXPECT_EQ(engine::Storage::Prefs().GetInt("firstLoginKey"), 7);
}

}  // namespace

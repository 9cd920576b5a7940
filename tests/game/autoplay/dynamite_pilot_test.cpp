#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/autoplay/pilot.h"
#include "tests/game/mechanics/dynamite_fixture.h"

namespace {

using game_tests::kSpots;

// The pilot plays the dynamite sample through the joystick and button presses alone.
class DynamitePilotTest : public game_tests::DynamiteTest {
protected:
    void SetUp() override {
        DynamiteTest::SetUp();
        world.Engine().AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
    }
    // Plays until `done` holds or the time is up; false when it never held.
    template <class Done>
    bool PlayUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            if (done()) return true;
            world.AdvanceGame(0.5);
        }
        return done();
    }
    bool Built() { return events.Count("LOAD_CURRENT_LEVEL") > 0; }
    int Index(const std::string& name) {
        const auto names = events.Names();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }
};

TEST_F(DynamitePilotTest, CollectsPlantsEveryStickPressesTheButtonAndThenBuild) {
    ASSERT_TRUE(PlayUntil([&] { return Built(); }, 90))
        << "planted " << Controller().PlantedDynamits();
    EXPECT_EQ(events.Count("LOAD_CURRENT_LEVEL"), 1);
    EXPECT_EQ(Pref("additionalMechanic_0"), 1);
    EXPECT_EQ(Pref("dynamiteTutorial"), 1);
    EXPECT_TRUE(Button().IsPressed());
    // Every stick was taken from the heap before the build button was pressed.
    int collected = 0;
    for (const auto& e : events.Events())
        if (e.name == "on_part_collected" && e.args.at(0).AsString() == "Dynamit") ++collected;
    EXPECT_EQ(collected, kSpots);
    EXPECT_LT(Index("on_part_collected"), Index("LOAD_CURRENT_LEVEL"));

    // It goes on to build the stage.
    EXPECT_TRUE(Node(std::string(game_tests::kStagePath) + "/BuildingLevel").ActiveInHierarchy());
    EXPECT_TRUE(PlayUntil([&] { return events.Count("TASK_UPDATED") > 0; }, 60));
}

TEST_F(DynamitePilotTest, PlaysTheDemolitionAgainAfterARestartMidway) {
    ASSERT_TRUE(PlayUntil([&] { return Controller().PlantedDynamits() >= 2; }, 60));
    ASSERT_FALSE(Controller().IsExploded());
    Start();
    EXPECT_EQ(Controller().PlantedDynamits(), 0);
    ASSERT_TRUE(PlayUntil([&] { return Built(); }, 90))
        << "planted " << Controller().PlantedDynamits();
    EXPECT_EQ(Pref("additionalMechanic_0"), 1);
}

}  // namespace

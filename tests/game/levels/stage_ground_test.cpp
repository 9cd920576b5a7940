// The ground of the level scene: whatever a stage shows (the map over it, its demolition or its
// building sub-level), there is solid ground under its spawn points and the one who walks
// (builder or bulldozer) stays on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

// A walker that fell through would be metres lower by then; the bulldozer rests its body a
// little below its node.
constexpr float kOnTheGround = -0.5f;

class StageGround : public game_tests::LevelSceneTest {
protected:
    // Which sub-level is shown and who walks there.
    std::string Walker() {
        return Shown("/Shared/Bulldozer") ? "/Shared/Bulldozer" : "/Shared/Player";
    }
    // Solid ground straight below each of the stage's spawn points.
    void ExpectGroundUnderSpawnPoints(int stage) {
        for (const auto& point : Node(StagePath(stage, "SpawnPoints")).Children()) {
            const engine::Vec3 at = point->Position();
            const auto hit = engine::Physics::Raycast({at.x, at.y + 5, at.z}, {0, -1, 0}, 6.0f,
                                                      engine::Physics::kAllLayers, false);
            EXPECT_TRUE(hit) << "nothing solid under " << point->Path();
        }
    }
};

TEST_F(StageGround, TheBuilderStandsWhileTheFirstMapIsOpen) {
    Start();
    ASSERT_TRUE(Shown("/GlobalMap/Screen"));
    world.AdvanceGame(3.0);
    EXPECT_GT(Node("/Shared/Player").Position().y, kOnTheGround);
    ExpectGroundUnderSpawnPoints(0);
}

TEST_F(StageGround, TheBuilderStandsWhileTheMapIsOpenOnALaterLevel) {
    Start({{"level", 2}, {"stage", 2}, {"globalMap", 1}, {"firstLevelMap", 1}});
    ASSERT_TRUE(Shown("/GlobalMap/Screen"));
    world.AdvanceGame(3.0);
    EXPECT_GT(Node("/Shared/Player").Position().y, kOnTheGround);
}

struct SubLevel {
    int stage;
    bool building;  // the building sub-level, else the stage's demolition
};

class StageGroundInEverySubLevel : public StageGround,
                                   public ::testing::WithParamInterface<SubLevel> {};

TEST_P(StageGroundInEverySubLevel, TheWalkerStaysOnTheGround) {
    const auto [stage, building] = GetParam();
    const std::string index = std::to_string(stage);
    Prefs progress = {{"level", stage}, {"stage", stage}, {"firstLevelMap", 1}};
    if (building) progress.push_back({"additionalMechanic_" + index, 1});
    Start(progress);
    ASSERT_EQ(ShownStage(), stage);
    const char* sub = building                                                 ? "BuildingLevel"
                      : Node(StagePath(stage, "DestroyingLevel")).ActiveSelf() ? "DestroyingLevel"
                                                                               : "DynamiteLevel";
    ASSERT_TRUE(Shown(StagePath(stage, sub)));
    world.AdvanceGame(3.0);
    EXPECT_GT(Node(Walker()).Position().y, kOnTheGround) << Walker() << " in " << sub;
    ExpectGroundUnderSpawnPoints(stage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageGroundInEverySubLevel,
    ::testing::Values(SubLevel{0, false}, SubLevel{0, true}, SubLevel{1, false}, SubLevel{1, true},
                      SubLevel{2, false}, SubLevel{2, true}, SubLevel{3, false}, SubLevel{3, true}),
    [](const auto& p) {
        return game_tests::kStageNames[static_cast<std::size_t>(p.param.stage)] +
               (p.param.building ? "Building" : "Demolition");
    });

}  // namespace

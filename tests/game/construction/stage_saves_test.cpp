// What the level scene's stages save under: each stage's buildings are recorded under its own
// level ("BUILT_ITEMS" + the stage's LevelsEnum name) and no two buildings share a type, whose
// name keys their progress. A stage block copied from another keeps the other's level unless
// it says otherwise; this catches it.

#include <set>
#include <string>

#include "engine/reflect/enum_traits.h"
#include "game/construction/construction_manager.h"
#include "game/construction/construction_saver_manager.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

template <class T, class F>
void EachUnder(engine::Node& node, const F& visit) {
    if (T* c = node.GetComponent<T>()) visit(*c);
    for (const auto& child : node.Children()) EachUnder<T>(*child, visit);
}

class StageSaves : public game_tests::LevelSceneTest {};

TEST_F(StageSaves, EachStageSavesUnderItsOwnLevelAndEveryBuildingTypeOnce) {
    Load();
    std::set<std::string> types;
    int managers = 0;
    for (int stage = 0; stage < static_cast<int>(game_tests::kStageNames.size()); ++stage) {
        const auto level = static_cast<game::LevelsEnum>(stage);
        EachUnder<game::ConstructionSaverManager>(
            Stage(stage), [&](const game::ConstructionSaverManager& savers) {
                EXPECT_EQ(savers.Level(), level)
                    << savers.GetNode().Path() << " saves as " << engine::EnumName(savers.Level());
            });
        EachUnder<game::ConstructionManager>(
            Stage(stage), [&](const game::ConstructionManager& building) {
                ++managers;
                EXPECT_TRUE(types.insert(std::string(engine::EnumName(building.Type()))).second)
                    << building.GetNode().Path() << " shares its saves with another building";
            });
    }
    EXPECT_GT(managers, 0);
}

}  // namespace

// What the level scene's stages save under: each stage's buildings are recorded under its own
// level ("BUILT_ITEMS" + the stage's LevelsEnum name) and no two buildings share a type, whose
// name keys their progress. A stage block copied from another keeps the other's level unless
// it says otherwise; this catches it. And what comes back from those saves stands whole.

#include <set>
#include <string>

#include "engine/reflect/enum_traits.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/storage.h"
#include "game/construction/construct_item.h"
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

// A restart on the last stage with its first two buildings finished and the chosen fountain
// under way: every piece stands at the height its saved parts give it, at once (finished ones
// whole), not where a piece starts nor with nothing hidden.
TEST_F(StageSaves, BuildingsComeBackFromTheirSavesAsTheyWereLeft) {
    engine::Storage::Saves().Save("BUILT_ITEMSLevelCafe", std::vector<int>{0, 1});
    engine::Storage::Saves().Save("SAVE_COLORS1", engine::Color{0.24f, 0.56f, 0.44f, 1});
    engine::Storage::Prefs().SetInt("SAVE_TEXTURES1", 0);
    engine::Storage::Saves().Save("CONSTRUCTION_Fontain",
                                  engine::IntMap{{0, 6}, {1, 6}, {2, 4}, {3, 3}, {4, 1}});
    Start({{"level", 3}, {"stage", 3}, {"additionalMechanic_3", 1}, {"firstLevelMap", 1}});
    world.AdvanceReal(1.0);
    int pieces = 0;
    for (const char* building :
         {"BuildingLevel/Yard/Cafe", "BuildingLevel/Yard/Terrace", "BuildingLevel/Yard/Fontain"})
        EachUnder<game::ConstructItem>(
            Node(StagePath(3, building)), [&](game::ConstructItem& item) {
                if (!item.GetNode().ActiveInHierarchy()) return;
                auto* renderer = item.GetNode().Find("Piece")->GetComponent<engine::MeshRenderer>();
                ++pieces;
                for (const engine::Material& material : renderer->Materials())
                    EXPECT_EQ(material.GetFloat(game::ConstructItem::kPropKey), item.RevealHeight())
                        << item.GetNode().Path();
            });
    EXPECT_GT(pieces, 21) << "the cafe's and the terrace's pieces, and the fountain's so far";
    auto& bowl = *Node(StagePath(3, "BuildingLevel/Yard/Fontain/LowerBowl"))
                      .GetComponent<game::ConstructItem>();
    EXPECT_EQ(bowl.PartsCount(), 1);
    EXPECT_LT(bowl.RevealHeight(), game::ConstructItem::kFullyRevealed);
}

}  // namespace

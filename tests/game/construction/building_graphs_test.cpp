// Every building of the level scene can be finished: played through its node graph (a node
// completes once it is shown and its required items stand; an item stands once its object is
// shown and given its parts), every item of the building comes up and stands. A node that
// reveals nothing, or a waiting node that nobody shows, leaves items that never appear.

#include <set>
#include <string>

#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/construction/construction_manager.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using game::ConstructItem;
using game::ConstructNode;

template <class T, class F>
void EachUnder(engine::Node& node, const F& visit) {
    if (T* c = node.GetComponent<T>()) visit(*c);
    for (const auto& child : node.Children()) EachUnder<T>(*child, visit);
}

// The items of a building that its graph brings up and finishes, from its root nodes.
std::set<const ConstructItem*> PlayThrough(const game::ConstructionManager& building) {
    std::set<const ConstructNode*> shown(building.RootNodes().begin(), building.RootNodes().end());
    std::set<const ConstructNode*> completed;
    std::set<const ConstructItem*> built;
    for (bool changed = true; changed;) {
        changed = false;
        for (const ConstructNode* node : std::set<const ConstructNode*>(shown)) {
            if (const auto* item = node->GetNode().GetComponent<ConstructItem>())
                changed |= built.insert(item).second;
            if (completed.contains(node)) continue;
            bool ready = true;
            for (const ConstructItem* required : node->RequiredItems())
                ready = ready && (!required || built.contains(required));
            if (!ready) continue;
            completed.insert(node);
            changed = true;
            for (const ConstructNode* next : node->Nodes())
                if (next) shown.insert(next);
        }
    }
    return built;
}

class BuildingGraphs : public game_tests::LevelSceneTest {};

TEST_F(BuildingGraphs, EveryItemOfEveryBuildingComesUpAndStands) {
    Load();
    int buildings = 0;
    for (int stage = 0; stage < static_cast<int>(game_tests::kStageNames.size()); ++stage)
        EachUnder<game::ConstructionManager>(
            Stage(stage), [&](const game::ConstructionManager& building) {
                ++buildings;
                const std::set<const ConstructItem*> built = PlayThrough(building);
                for (const ConstructItem* item : building.Items())
                    EXPECT_TRUE(built.contains(item))
                        << item->GetNode().Path() << " never comes up or never stands";
            });
    EXPECT_GT(buildings, 0);
}

}  // namespace

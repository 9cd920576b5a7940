// Parts are conserved on a busy stage with bots: two porters carry planks from a pile to the
// block converter, a building bot carries the blocks into a piece, and at every moment each
// part is in one place only; once the work has settled, every plank put on the pile is
// accounted for, as a plank (on the pile, in a stack, in the converter) or as the block it
// became (on the converter's pile, in a stack, in the piece).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_controller.h"
#include "game/construction/construct_item.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/part.h"
#include "game/player/parts_check.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/converting_conveer.h"
#include "tests/support/test_world.h"

namespace {

constexpr int kPlanks = 30;

std::string Bot(const std::string& name, const std::string& prefab, float x,
                const std::string& overrides) {
    return R"({"name": ")" + name + R"(", "prefab": "prefabs/bots/)" + prefab +
           R"(.prefab.json", "position": [)" + std::to_string(x) + R"(, 0, -6],
        "overrides": {".": {)" +
           overrides + "}}}";
}

std::string StageScene() {
    return R"({"name": "busy", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 40, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 40, "template": "prefabs/parts/block.prefab.json"}]}]},
    {"name": "Handler", "components": [{"type": "ActiveConstructItemsHandler"}]},
    {"name": "Level", "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4}],
     "children": [{"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
                   "components": [{"type": "BoxCollider"}]}]},
    {"name": "Source", "position": [-8, 0, 0], "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_center": [0, 1, 0], "_size": [2, 2, 2]},
        {"type": "CollectTrigger"}]},
    {"name": "Blocks", "prefab": "prefabs/converters/converter.prefab.json", "position": [0, 0, 8],
     "overrides": {".": {"ConvertingConveer": {"_convertingTime": 1, "_interval": 0.2,
                                              "_maxInput": 8, "_maxOutput": 6}}}},
    {"name": "Piece", "position": [8, 0, -2], "components": [
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5},
        {"type": "ConstructItem", "_type": "Block", "_totalPartsCount": 1000, "_duration": 0.05,
         "_trigger": "Piece"}]},
    )" +
           Bot("PorterA", "porter_bot", -6,
               R"("PorterBotMovementController": {"_collectTrigger": "/Source",
                "_offloadTrigger": "/Blocks/InputZone"}, "PorterBotController": {"_id": 0},
                "BotCollectionController": {"_capacity": 4})") +
           ",\n" +
           Bot("PorterB", "porter_bot", -4,
               R"("PorterBotMovementController": {"_collectTrigger": "/Source",
                "_offloadTrigger": "/Blocks/InputZone"}, "PorterBotController": {"_id": 1},
                "BotCollectionController": {"_capacity": 5})") +
           ",\n" +
           Bot("Builder", "building_bot", -2,
               R"("BuildingBotMovementController": {"_collectTriggers": ["/Source",
                "/Blocks/OutputZone", "/Blocks/OutputZone"]}, "BuildingBotController": {"_id": 2},
                "BotCollectionController": {"_targetType": "Block", "_capacity": 3})") +
           "]}";
}

class PartConservation : public ::testing::Test {
protected:
    PartConservation() {
        game::AnalyticsManager::Instance().SetBotsTime(100000);
        world.LoadText(StageScene());
        world.Step(2);
        auto* pools = game::PartsPoolController::Instance();
        auto& source = *Find("Source").GetComponent<game::CollectTrigger>();
        for (int i = 0; i < kPlanks; ++i) {
            game::Part* part = pools->GetPoolObject(game::PartType::Plank);
            part->GetNode().SetActive(true);
            part->GetNode().SetParent(&Find("Source"), false);
            source.AddToStack(*part, true);
        }
        for (game::BotController* bot : world.Scene().FindObjectsOfType<game::BotController>())
            bot->Activate();
    }
    engine::Node& Find(const std::string& path) { return *world.Scene().Find(path); }

    // Adds up the parts where they rest: stacks and piles (each part once; false when one is
    // in two places), the converter's input and machine, and the piece.
    bool CountPlaces(int& counted) {
        std::set<const game::Part*> seen;
        bool once = true;
        auto note = [&](const game::Part* part) { once = seen.insert(part).second && once; };
        for (const game::BotCollectionController* stack :
             world.Scene().FindObjectsOfType<game::BotCollectionController>())
            for (const game::Part* part : stack->AllParts()) note(part);
        for (const game::CollectTrigger* pile :
             world.Scene().FindObjectsOfType<game::CollectTrigger>())
            for (const game::Part* part : pile->Parts()) note(part);
        const auto& converter = *Find("Blocks").GetComponent<game::ConvertingConveer>();
        counted = static_cast<int>(seen.size()) + converter.InputCount() +
                  converter.PartsInMachine() +
                  Find("Piece").GetComponent<game::ConstructItem>()->PartsCount();
        return once;
    }

    testing_support::TestWorld world;
};

TEST_F(PartConservation, EveryPlankEndsAsAPlankOrTheBlockItBecame) {
    int mostCounted = 0;
    for (int second = 0; second < 90; ++second) {
        world.AdvanceGame(1.0);
        int counted = 0;
        ASSERT_TRUE(CountPlaces(counted)) << "a part in two stacks at " << second << " s";
        // Parts still flying between places are not counted yet; none may be counted twice.
        ASSERT_LE(counted, kPlanks) << "a part was duplicated by " << second << " s";
        mostCounted = std::max(mostCounted, counted);
    }
    // Settled: the pile is empty, the porters wait with what they could not fill up, the
    // converter has nothing left to take and the builder has built every block it could.
    int counted = 0;
    ASSERT_TRUE(CountPlaces(counted));
    EXPECT_EQ(counted, kPlanks) << "a part was lost";
    EXPECT_EQ(Find("Source").GetComponent<game::CollectTrigger>()->PartsCount(), 0);
    EXPECT_GT(Find("Piece").GetComponent<game::ConstructItem>()->PartsCount(), 0)
        << "the builder built with the converter's blocks";
}

// The debug check of the app's --check-parts, over the same stage: quiet while the bots work,
// and it names a part pushed onto a second pile and a part taken out of its pool and dropped.
TEST_F(PartConservation, TheDebugCheckNamesADuplicatedAndALostPartOnly) {
    game::PartsCheck check;
    world.ExpectError("was lost: held by nothing");
    world.ExpectError("is held in two places");
    for (int second = 0; second < 40; ++second) {
        world.AdvanceGame(1.0);
        check.Check();
    }
    EXPECT_EQ(check.Faults(), 0) << "the bots' work conserves parts";
    EXPECT_GT(check.InPlay(), 0);

    game::Part* dropped =
        game::PartsPoolController::Instance()->GetPoolObject(game::PartType::Plank);
    dropped->GetNode().SetActive(true);
    check.Check();
    EXPECT_EQ(check.Faults(), 0) << "loose for a moment: flying";
    world.AdvanceGame(game::PartsCheck::kLooseSeconds + 1);
    check.Check();
    EXPECT_EQ(check.Faults(), 1) << "loose for longer than any flight: lost";

    // Settled, the porters wait with what they could not fill up: one of their parts.
    game::Part* twice = nullptr;
    for (const game::BotCollectionController* stack :
         world.Scene().FindObjectsOfType<game::BotCollectionController>())
        if (!stack->AllParts().empty()) twice = stack->AllParts().back();
    ASSERT_NE(twice, nullptr) << "a bot holds a part";
    Find("Source").GetComponent<game::CollectTrigger>()->AddToStack(*twice, false);
    check.Check();
    EXPECT_EQ(check.Faults(), 2) << "a part on two piles";
}

}  // namespace

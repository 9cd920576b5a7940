/*
 * Turns a setup into a running yard and answers the tests' questions about it. The constructor
 * sets the work time, loads the scene text, steps it and stocks the pile last, since the planks
 * need the loaded pool and the Source node. The typed accessors go through Node, which throws on
 * an unknown path. Planks in play are counted as those missing from the pool, and bots inside the
 * wall are counted after each frame of RunUntil.
 */
#include "tests/game/bots/bot_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/monetisation/analytics_manager.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"

namespace bots_test {

namespace {

// Used both for the pool's size in the scene text and for the subtraction in PlanksInPlay, so the
// two cannot drift apart.
constexpr int kPoolPlanks = 40;

// Only the pool size, the drop capacity and the item's active flag are spliced into the text,
// unquoted so that they read as JSON numbers and a boolean. The constructor applies the work time
// and the planks.
std::string YardScene(const YardSetup& s) {
    return R"({"name": "yard", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": )" +
           std::to_string(kPoolPlanks) + R"(, "template": "prefabs/parts/plank.prefab.json",
         "icon": "wood_planks"}]}]},
    {"name": "Handler", "components": [{"type": "ActiveConstructItemsHandler"}]},
    {"name": "Level", "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4}],
     "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 30],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Wall", "position": [0, 1, 0], "scale": [1, 2, 8],
         "components": [{"type": "BoxCollider"}]}]},
    {"name": "Source", "position": [-6, 0, 0], "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_center": [0, 1, 0], "_size": [2, 2, 2]},
        {"type": "CollectTrigger"}]},
    {"name": "Drop", "prefab": "prefabs/bots/bots_offloading_point.prefab.json",
     "position": [6, 0, 0],
     "overrides": {".": {"BotsOffloadingPointTrigger": {"_capacity": )" +
           std::to_string(s.dropCapacity) + R"(}}}},
    {"name": "Sell", "position": [-6, 0, 8]},
    {"name": "Item", "active": )" +
           (s.itemShown ? "true" : "false") + R"(, "position": [6, 0, 6], "components": [
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5},
        {"type": "ConstructItem", "_type": "Plank", "_totalPartsCount": 12, "_duration": 0.05,
         "_trigger": "Item"}]},
    {"name": "Porter", "prefab": "prefabs/bots/porter_bot.prefab.json",
     "position": [-6, 0, -8],
     "overrides": {".": {"PorterBotMovementController": {"_collectTrigger": "/Source",
                                                         "_offloadTrigger": "/Drop"},
                         "PorterBotController": {"_id": 0}}}},
    {"name": "Builder", "prefab": "prefabs/bots/building_bot.prefab.json",
     "position": [-4, 0, -8],
     "overrides": {".": {"BuildingBotMovementController": {
                             "_collectTriggers": ["/Source", "/Source", "/Source"],
                             "_sellPoint": "/Sell"},
                         "BuildingBotController": {"_id": 2}}}}]})";
}

}  // namespace

BotYard::BotYard(const YardSetup& setup) {
    game::AnalyticsManager::Instance().SetBotsTime(setup.workTime);
    world.LoadText(YardScene(setup));
    world.Step(2);  // starts everything and builds the mesh
    AddPlanks(setup.sourcePlanks);
}

engine::Node& BotYard::Node(const std::string& path) {
    engine::Node* node = world.Scene().Find(path);
    if (!node) throw std::runtime_error("the yard has no node " + path);
    return *node;
}

// Asks for the base class, so one accessor serves both the porter and the building bot. Node
// checks the path only, so the name must be that of a bot.
game::BotController& BotYard::Bot(const std::string& name) {
    return *Node(name).GetComponent<game::BotController>();
}
game::BotCollectionController& BotYard::Stack(const std::string& name) {
    return *Node(name).GetComponent<game::BotCollectionController>();
}
game::BotMovementController& BotYard::Movement(const std::string& name) {
    return *Node(name).GetComponent<game::BotMovementController>();
}
game::BotEnergyController& BotYard::Energy(const std::string& name) {
    return *Node(name).GetComponent<game::BotEnergyController>();
}
game::CollectTrigger& BotYard::Source() {
    return *Node("Source").GetComponent<game::CollectTrigger>();
}
game::BotsOffloadingPointTrigger& BotYard::Drop() {
    return *Node("Drop").GetComponent<game::BotsOffloadingPointTrigger>();
}
game::ConstructItem& BotYard::Item() {
    return *Node("Item").GetComponent<game::ConstructItem>();
}

void BotYard::AddPlanks(int count) {
    auto* pools = game::PartsPoolController::Instance();
    for (int i = 0; i < count; ++i) {
        game::Part* part = pools->GetPoolObject(game::PartType::Plank);
        // A fatal assertion returns from this function alone, which is why it has to be void; the
        // caller goes on with the planks added so far.
        ASSERT_NE(part, nullptr);
        part->GetNode().SetActive(true);
        part->GetNode().SetParent(&Node("Source"), false);
        // Heights restart at 0 on each call: the first plank lies at 0 and the twentieth at 1.9
        // above the source.
        part->GetNode().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
        Source().AddToStack(*part, true);
    }
}

int BotYard::PlanksInPlay() const {
    const auto* pool = game::PartsPoolController::Instance()->GetPoolByType(game::PartType::Plank);
    // With 20 planks on the pile 20 stay idle, so 40 - 20 = 20 are in play.
    return kPoolPlanks - static_cast<int>(pool->pool.Size());
}

void BotYard::CheckWall() {
    for (const char* name : {"Porter", "Builder"}) {
        // Height is left out, so only the footprint counts: a bot at x = 0.7, z = 4.2 is inside,
        // one at x = 0.8 is not. Each bot adds one per frame spent there, so the total measures
        // frames and not separate crossings.
        const engine::Vec3 p = Node(name).Position();
        // The wall's half extents plus most of a bot's body radius.
        if (std::abs(p.x) < 0.5f + 0.25f && std::abs(p.z) < 4.0f + 0.25f) ++wallCrossings_;
    }
}

}  // namespace bots_test

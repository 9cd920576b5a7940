/*
 * Builds the DogHouse scene as JSON text and lets tests drive and observe it. `BuildingScene`
 * joins the fragments from `ItemNode` into one scene; `BuildingWorld` loads it, finds components
 * by path and feeds pool parts to an item. Results are read back from the counter text, the
 * material's reveal value and the tallies `EventLog` keeps from the event bus. Node paths appear
 * both in the JSON and in the lookups, so renaming a node means changing both.
 */
#include "tests/game/construction/building_fixture.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/core/messages_keys.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"

namespace construction_test {

namespace {

// `node` and `item` are raw JSON pasted into the ConstructNode and ConstructItem objects, and
// their commas differ. `node` follows a comma, so it needs at least one field and no leading
// comma; `item` follows the last field, so it is empty or starts with a comma, as Roof's does.
// `name` also goes into the counter paths, so the object must sit directly under `House`: WallA
// refers to `House/WallA/Counter/Text`.
std::string ItemNode(const std::string& name, const std::string& type, int total, bool active,
                     const std::string& node, const std::string& item = "") {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [
        {"type": "MeshRenderer"},
        {"type": "ConstructItem", "_type": ")" +
           type + R"(", "_totalPartsCount": )" + std::to_string(total) +
           R"(, "_minY": 0, "_maxY": 2, "_itemUI": "House/)" + name + R"(/Counter")" + item + R"(},
        {"type": "ConstructNode", )" +
           node + R"(}],
     "children": [{"name": "Counter", "components": [
        {"type": "ConstructItemUI", "_text": "House/)" +
           name + R"(/Counter/Text"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})";
}

}  // namespace

// Gate is written out by hand because it has only a ConstructNode, with no item, mesh or counter.
// The Plank pool has an amount of 4 while Floor alone needs 5, so filling Floor asks the pool for
// more parts than that amount.
std::string BuildingScene(const std::string& floorFields) {
    return R"({"name": "t", "nodes": [
    {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 4, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Brick", "amount": 4, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Handler", "components": [{"type": "ActiveConstructItemsHandler"}]},
    {"name": "House", "components": [{"type": "ConstructionManager", "_type": "DogHouse",
        "_items": ["House/Floor", "House/WallA", "House/WallB", "House/Roof"],
        "_rootNodes": ["House/Floor"], "_requiredNodes": ["House/Roof"]}],
     "children": [)" +
           ItemNode(
               "Floor", "Plank", 5, false,
               R"("_nodes": ["House/WallA", "House/WallB", "House/Gate"], "_requiredItems": ["House/Floor"])",
               floorFields) +
           ",\n" + ItemNode("WallA", "Plank", 3, false, R"("_requiredItems": ["House/WallA"])") +
           ",\n" + ItemNode("WallB", "Brick", 2, false, R"("_requiredItems": ["House/WallB"])") +
           ",\n" +
           R"({"name": "Gate", "active": false, "components": [{"type": "ConstructNode",
                "_completeOnStart": true, "_showInt": true,
                "_requiredItems": ["House/WallA", "House/WallB"], "_nodes": ["House/Roof"]}]},
           )" +
           ItemNode("Roof", "Plank", 2, false,
                    R"("_requiredItems": ["House/Roof"], "_completeOnStart": true,
                       "_isFinalOnLevel": true, "_showStoreReviewOnComplete": true,
                       "_showInt": true)",
                    R"(, "_isFinalConstruction": true)") +
           "]}]}";
}

// The listeners hold `this`, so the log must stay at one address while events are sent; a copy
// would not be updated. Events with arguments are subscribed separately, with listener types that
// match those arguments.
EventLog::EventLog() {
    auto& bus = engine::EventBus::Instance();
    for (std::string_view name :
         {game::MessagesKeys::ON_ITEM_BUILT, game::MessagesKeys::TASK_UPDATED,
          game::MessagesKeys::TASK_COMPLETED, game::MessagesKeys::FINAL_ITEM_COMPLETED,
          game::MessagesKeys::SHOW_STORE_REVIEW_POPUP, game::MessagesKeys::STOP_ARROW_POINTING})
        bus.AddListener<>(
            name, std::function<void()>([this, key = std::string(name)] { ++counts_[key]; }));
    bus.AddListener<engine::Node*, engine::Vec3, int, int>(
        game::MessagesKeys::LAUNCH_DOLLARS,
        std::function<void(engine::Node*, engine::Vec3, int, int)>(
            [this](engine::Node*, engine::Vec3, int count, int value) {
                ++counts_[std::string(game::MessagesKeys::LAUNCH_DOLLARS)];
                // One entry per broadcast, not a running sum: a count of 3 with value 10 appends
                // 30.
                dollars.push_back(count * value);
            }));
    bus.AddListener<game::ConstructNode*>(
        game::MessagesKeys::ON_NODE_COMPLETED,
        std::function<void(game::ConstructNode*)>([this](game::ConstructNode* node) {
            // The node's name is part of the key, so completions are counted per node. `Count`
            // needs the event name, a colon and the name, such as "Gate"; the bare event name
            // gives 0.
            ++counts_[std::string(game::MessagesKeys::ON_NODE_COMPLETED) + ":" +
                      node->GetNode().Name()];
        }));
    bus.AddListener<int>(game::MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET,
                         std::function<void(int)>([this](int) {
                             ++counts_[std::string(game::MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET)];
                         }));
}

int EventLog::Count(std::string_view name) const {
    // `find` adds no entry for an event that was never heard, and the map's `std::less<>` lets it
    // search by `string_view` without building a string.
    const auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

BuildingWorld::BuildingWorld(const std::string& floorFields) {
    // `world` and then `events` are constructed before this body runs, so the listeners are in
    // place when the scene loads and events sent during loading are counted.
    world.LoadText(BuildingScene(floorFields));
}

game::ConstructItem& BuildingWorld::Item(const std::string& name) {
    // `name` must be Floor, WallA, WallB or Roof. Gate has no ConstructItem, so it can be reached
    // only through `NodeOf`.
    return *Node("House/" + name)->GetComponent<game::ConstructItem>();
}

game::ConstructNode& BuildingWorld::NodeOf(const std::string& path) {
    return *Node("House/" + path)->GetComponent<game::ConstructNode>();
}

game::ConstructionManager& BuildingWorld::Manager() {
    return *Node("House")->GetComponent<game::ConstructionManager>();
}

void BuildingWorld::Feed(const std::string& item, int count) {
    game::ConstructItem& target = Item(item);
    auto* pool = game::PartsPoolController::Instance();
    for (int i = 0; i < count; ++i) {
        game::Part* part = pool->GetPoolObject(target.Type());
        // A failed ASSERT leaves only `Feed`; the calling test goes on with fewer parts delivered
        // than it asked for.
        ASSERT_NE(part, nullptr);
        part->GetNode().SetActive(true);
        target.AddPart(*part);
    }
}

std::string BuildingWorld::Counter(const std::string& item) {
    return Node("House/" + item + "/Counter/Text")->GetComponent<engine::Text>()->GetText();
}

// The -1 fallback lies outside the items' reveal range of 0 to 2, so a material without the
// property cannot be mistaken for an unrevealed one.
float BuildingWorld::Reveal(const std::string& item) {
    return Node("House/" + item)
        ->GetComponent<engine::MeshRenderer>()
        ->GetMaterial()
        .GetFloat(game::ConstructItem::kPropKey, -1);
}

}  // namespace construction_test

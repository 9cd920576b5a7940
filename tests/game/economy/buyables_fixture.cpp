/*
 * Builds the level text that the buyables tests load and puts it into a test world. The scene is
 * one JSON string joined from fixed text and two generated converter nodes, and the same generator
 * serves a later reload of a single spot. The constructor fills the progress store first, then
 * loads, then steps once, so components meet their saved state while starting.
 */
#include "tests/game/economy/buyables_fixture.h"

#include <fmt/format.h>

#include "game/core/data_controller.h"

namespace economy_test {

// Any id other than 0 gets the second spot's values: id 0 gives BlocksConverter at x -10, 150,
// Plank to Block, while id 1 gives BricksConverter at x 10, 300, Block to Brick.
std::string ConverterSpotNode(int id) {
    // Braces are doubled because fmt reads a single pair as a placeholder; the arguments must stay
    // in the order of the placeholders.
    return fmt::format(
        R"({{"name": "{}", "prefab": "prefabs/converters/converter_spot.prefab.json",
        "position": [{}, 0, 10],
        "overrides": {{".": {{"BuyableConverter": {{"_id": {}, "_cost": {}}}}},
                      "Converter": {{"ConvertingConveer": {{"_convertFrom": "{}", "_convertTo": "{}"}}}}}}}})",
        BuyablesWorld::SpotName(id), id == 0 ? -10 : 10, id, id == 0 ? 150 : 300,
        id == 0 ? "Plank" : "Block", id == 0 ? "Block" : "Brick");
}

// Not a format string, so its braces are single. The commas around the two converter nodes are
// added here, since the generator returns a bare object.
std::string BuyablesScene() {
    return R"({"name": "t", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 10, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 10, "template": "prefabs/parts/block.prefab.json"},
        {"type": "Brick", "amount": 10, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -40],
     "overrides": {".": {"Rigidbody": {"_isKinematic": true, "_useGravity": false}}}},
    )" + ConverterSpotNode(0) +
           ",\n" + ConverterSpotNode(1) + R"(,
    {"name": "Bench", "position": [0, 0, -10], "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
        {"type": "BuyableObject", "_name": "Bench", "_cost": 100, "_index": 2,
         "_objectToBuy": "Bench/Seat", "_placeHolder": "Bench/Placeholder",
         "_buyableCanvas": "Bench/Panel"}],
     "children": [
        {"name": "Seat", "components": [{"type": "MeshRenderer"}]},
        {"name": "Placeholder", "components": [{"type": "MeshRenderer"}]},
        {"name": "Panel", "prefab": "prefabs/economy/offer_panel.prefab.json", "position": [0, 2, 0]}]},
    {"name": "Cart", "position": [6, 0, -10], "components": [
        {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
        {"type": "BuyableCart", "_name": "Cart", "_cost": 80, "_index": 3,
         "_collectionController": "Player", "_objectToHide": "Cart/Offer",
         "_buyableCanvas": "Cart/Offer/Panel", "_freeButton": "Cart/Offer/Panel/FreeButton"}],
     "children": [
        {"name": "Offer", "active": false, "children": [
            {"name": "Panel", "prefab": "prefabs/economy/offer_panel.prefab.json",
             "position": [0, 2, 0],
             "children": [{"name": "FreeButton", "components": [
                {"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]}]}]}]})";
}

BuyablesWorld::BuyablesWorld(int level, const std::function<void()>& saved) {
    game::DataController::SetLevel(level);
    // An empty function would throw if called, hence the check.
    if (saved) saved();
    world.LoadText(BuyablesScene());
    world.Step();
}

void BuyablesWorld::RestartSpot(int id) {
    // The old node has to be gone before the load, or two nodes would share the name. References
    // taken from the old spot dangle afterwards, so callers fetch them again.
    world.Scene().DestroyImmediate(*Node(SpotName(id)));
    world.LoadText(R"({"name": "t", "nodes": [)" + ConverterSpotNode(id) + "]}");
    world.Step();
}

}  // namespace economy_test

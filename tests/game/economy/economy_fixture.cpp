/*
 * Builds the scene text for the economy tests and gives them shortcuts for the moves they share:
 * putting parts on the player, moving the player, and reading results from the live scene.
 * EconomyScene() only makes a string; the EconomyWorld constructor loads it and runs one step, so
 * the helpers here look up nodes and controllers in a scene that is already loaded.
 */
#include "tests/game/economy/economy_fixture.h"

#include <fmt/format.h>

#include "engine/ui/text.h"

namespace economy_test {

std::string EconomyScene(const EconomySetup& s) {
    // Joins the coin paths into the inside of a JSON list: two coins give "Hud/Coins/Coin0",
    // "Hud/Coins/Coin1", and zero coins leave the list empty.
    std::string coins;
    for (int i = 0; i < s.coins; ++i)
        coins += fmt::format(R"({}"Hud/Coins/Coin{}")", i ? ", " : "", i);
    // Doubled braces come out as single ones; the two bare pairs take the bundle count and the
    // coin list, in that order.
    return fmt::format(R"({{"name": "t", "nodes": [
    {{"name": "Pools", "components": [{{"type": "PartsPoolController", "_pools": [
        {{"type": "Plank", "amount": 20, "template": "prefabs/parts/plank.prefab.json"}},
        {{"type": "Block", "amount": 10, "template": "prefabs/parts/block.prefab.json"}}]}}]}},
    {{"name": "MainCamera", "tag": "MainCamera", "position": [0, 12, -12], "rotation": [45, 0, 0],
     "components": [{{"type": "Camera"}}]}},
    {{"name": "Money", "prefab": "prefabs/economy/money.prefab.json",
     "overrides": {{".": {{"DollarsPoolController": {{"amount": {}}}}}}}}},
    {{"name": "Hud", "prefab": "prefabs/economy/currency_hud.prefab.json",
     "overrides": {{".": {{"FlyingCurrencyController": {{"_currencyObjects": [{}]}}}}}}}},
    {{"name": "SellPoint", "prefab": "prefabs/economy/sell_point.prefab.json",
     "position": [10, 0, 0]}},
    {{"name": "Site", "position": [-6, 0, 4]}},
    {{"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -40],
     "overrides": {{".": {{"PlayerCollectionController": {{"_capacity": 30}},
                         "Rigidbody": {{"_isKinematic": true, "_useGravity": false}}}}}}}}]}})",
                       s.bundles, coins);
}

std::string EconomyWorld::CounterText() {
    return Node("Hud/Counter/Text")->GetComponent<engine::Text>()->GetText();
}

std::vector<game::DollarsBundle*> EconomyWorld::Launched() {
    std::vector<game::DollarsBundle*> out;
    for (game::DollarsBundle* b : world.Scene().FindObjectsOfType<game::DollarsBundle>(true))
        if (b->IsLaunched()) out.push_back(b);
    return out;
}

void EconomyWorld::Give(game::PartType type, int count) {
    for (int i = 0; i < count; ++i) {
        // Taken from the pool, not built afresh, since the sale tests compare the pool's idle
        // count before and after.
        game::Part* part = game::PartsPoolController::Instance()->GetPoolObject(type);
        part->GetNode().SetActive(true);
        Player().CollectOnePart(*part, false, false, false, true);
    }
}

void EconomyWorld::PutPlayer(engine::Vec3 at) {
    Node("Player")->SetPosition(at);
}

}  // namespace economy_test

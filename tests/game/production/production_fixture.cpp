/*
 * Builds the scene that the spawner tests share and moves carriers on and off its pile.
 * SpawnerScene writes the setup's values into a JSON text, which the ProductionWorld constructor
 * loads. Enter and Leave only change a carrier's position; the trigger notices at a later fixed
 * step, so a test has to advance the world before it looks at the result.
 */
#include "tests/game/production/production_fixture.h"

#include <fmt/format.h>

namespace production_test {

// Lets the scene text below create the carrier by its type name.
ENGINE_REGISTER_COMPONENT(TestCarrier)

std::string SpawnerScene(const SpawnerSetup& s) {
    // Literal braces are doubled for fmt, and each single pair takes the next argument, so the
    // placeholders and the argument list must keep the same order. The bool is printed as true or
    // false, which is valid JSON.
    return fmt::format(R"({{"name": "t", "nodes": [
    {{"name": "Pool", "components": [{{"type": "PartsPoolController", "_pools": [
        {{"type": "Plank", "amount": 4, "template": "prefabs/parts/plank.prefab.json"}},
        {{"type": "Brick", "amount": 0, "template": "prefabs/parts/brick.prefab.json"}}]}}]}},
    {{"name": "Spawner", "position": [10, 0, 0],
     "components": [{{"type": "PartSpawner", "_movingPart": "Spawner/Belt",
        "_spawningTime": {}, "_movingTime": {}, "_type": "Plank", "_maxCount": {},
        "_partsMaxInRow": {}, "_maxRows": {}, "_spawnPos": "Spawner/Start",
        "_endConveerPos": "Spawner/End", "_partsParent": "Spawner/Pile",
        "_collectTrigger": "Spawner/PileZone"}}],
     "children": [
        {{"name": "Belt", "components": [{{"type": "MeshRenderer"}},
                                          {{"type": "ConveerMovingPart", "_time": 2}}]}},
        {{"name": "Start", "position": [0, 0.5, -4]}},
        {{"name": "End", "position": [0, 0.5, 0]}},
        {{"name": "Pile", "position": [0, 0, 1],
         "children": [{{"name": "First", "position": [0, 0.05, 0]}}]}},
        {{"name": "PileZone", "position": [0, 0, 1], "components": [
            {{"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}},
            {{"type": "CollectTrigger", "_isSpawner": true, "_onlyForPlayer": {}}}]}}]}},
    {{"name": "Player", "tag": "Player", "position": [0, 0, -50], "components": [
        {{"type": "Rigidbody", "_isKinematic": true, "_useGravity": false}},
        {{"type": "SphereCollider", "_isTrigger": true}},
        {{"type": "TestCarrier", "_planksParent": "Player/Stack", "_capacity": 5}}],
     "children": [{{"name": "Stack", "children": [{{"name": "First"}}]}}]}},
    {{"name": "Bot", "position": [5, 0, -50], "components": [
        {{"type": "Rigidbody", "_isKinematic": true, "_useGravity": false}},
        {{"type": "SphereCollider", "_isTrigger": true}},
        {{"type": "TestCarrier", "_planksParent": "Bot/Stack"}}],
     "children": [{{"name": "Stack", "children": [{{"name": "First"}}]}},
                  {{"name": "Reach", "components": [{{"type": "SphereCollider", "_isTrigger": true,
                                                     "_radius": 0.8}}]}}]}},
    {{"name": "BrickBot", "position": [-5, 0, -50], "components": [
        {{"type": "Rigidbody", "_isKinematic": true, "_useGravity": false}},
        {{"type": "SphereCollider", "_isTrigger": true}},
        {{"type": "TestCarrier", "_planksParent": "BrickBot/Stack",
        "_oneTypeCollecting": true, "_targetType": "Brick"}}],
     "children": [{{"name": "Stack", "children": [{{"name": "First"}}]}}]}}]}})",
                       s.spawningTime, s.movingTime, s.maxCount, s.partsMaxInRow, s.maxRows,
                       s.onlyForPlayer);
}

void ProductionWorld::Enter(const std::string& carrier) {
    engine::Node& node = *Node(carrier);
    // try_emplace keeps the first recorded place, so entering twice without leaving does not
    // record the pile as the carrier's home.
    away_.try_emplace(carrier, node.Position());
    node.SetPosition(Node("Spawner/PileZone")->Position());
}

void ProductionWorld::Leave(const std::string& carrier) {
    // Needs an earlier Enter for this carrier, since at() throws for an unknown name. The entry
    // stays, so later visits return to the same place.
    Node(carrier)->SetPosition(away_.at(carrier));
}

// Parts on the belt, on the pile or with a carrier are not counted. The cast to int lets tests add
// and subtract counts without unsigned wrap-around.
int ProductionWorld::Idle() const {
    const auto* pool = game::PartsPoolController::Instance()->GetPoolByType(game::PartType::Plank);
    return static_cast<int>(pool->pool.Size());
}

}  // namespace production_test

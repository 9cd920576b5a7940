#pragma once
// A spawner of planks over a pool, with its pile's collect trigger and a belt, and carriers
// that can stand in the trigger. Planks are 0.9 long, 0.1 high and 0.26 wide.

#include <map>
#include <string>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/player/collection_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/part_spawner.h"
#include "tests/support/test_world.h"

namespace production_test {

// A carrier with the shared stack rule and nothing else, placing parts without flights.
class TestCarrier final : public game::CollectionController {
    ENGINE_COMPONENT(TestCarrier)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
    }
    bool CollectOnePart(game::Part& part, bool, bool, bool, bool ignoreCapacity) override {
        return StackPart(part, ignoreCapacity);
    }
    int Count() const { return static_cast<int>(AllParts().size()); }
};

struct SpawnerSetup {
    float spawningTime = 0.5f;
    float movingTime = 1.0f;
    int maxCount = 10;
    int partsMaxInRow = 3;
    int maxRows = 1;
    bool onlyForPlayer = false;
};

// Carriers, each a kinematic body with a trigger sphere, standing far from the pile: "Player"
// (tagged Player, capacity 5), "Bot" (a second, larger sphere on a child), and "BrickBot"
// (takes bricks only).
std::string SpawnerScene(const SpawnerSetup& setup);

class ProductionWorld {
public:
    explicit ProductionWorld(const SpawnerSetup& setup = {}) {
        world.LoadText(SpawnerScene(setup));
    }

    engine::Scene& Scene() { return world.Scene(); }
    game::PartSpawner& Spawner() { return *Node("Spawner")->GetComponent<game::PartSpawner>(); }
    game::CollectTrigger& Pile() {
        return *Node("Spawner/PileZone")->GetComponent<game::CollectTrigger>();
    }
    TestCarrier& Carrier(const std::string& name) {
        return *Node(name)->GetComponent<TestCarrier>();
    }
    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    // Puts the carrier on the pile, or back where it stood; the next fixed step tells the
    // trigger.
    void Enter(const std::string& carrier);
    void Leave(const std::string& carrier);
    // Idle planks in the pool.
    int Idle() const;

    testing_support::TestWorld world;

private:
    std::map<std::string, engine::Vec3> away_;
};

}  // namespace production_test

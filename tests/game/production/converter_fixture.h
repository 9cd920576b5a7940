#pragma once
// A converter from the content prefab (planks to blocks, T 10 s, interval 3 s unless a test
// says otherwise) beside pools of every kind, the player prefab and a bot carrier with an
// offloader, both kinematic bodies that walk into the triggers by being put there.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/player/offload_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/player_collection_controller.h"
#include "game/player/player_offload_controller.h"
#include "game/production/collect_trigger.h"
#include "game/production/conveer_moving_part.h"
#include "game/production/converting_conveer.h"
#include "game/production/input_conveer_trigger.h"
#include "tests/game/production/production_fixture.h"
#include "tests/support/test_world.h"

namespace converter_test {

// Gives the topmost part of the asked kind off its carrier's stack.
class TestOffloader final : public game::OffloadController {
    ENGINE_COMPONENT(TestOffloader)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectOffloader(f);
    }
    bool TryOffloadPartByType(game::PartType type, game::Part*& part, bool) override;
    bool TryOffloadPart(game::Part*& part) override;
};

struct ConverterSetup {
    float convertingTime = 10;
    float interval = 3;
    int maxInput = 10;
    int maxOutput = 10;
    int id = 0;
};

std::string ConverterScene(const ConverterSetup& setup);
// The converter alone, to load again after the first one is gone (a restart).
std::string ConverterNode(const ConverterSetup& setup);

class ConverterWorld {
public:
    explicit ConverterWorld(const ConverterSetup& setup = {}) : setup_(setup) {
        world.LoadText(ConverterScene(setup));
    }

    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    game::ConvertingConveer& Converter() {
        return *Node("Converter")->GetComponent<game::ConvertingConveer>();
    }
    game::InputConveerTrigger& Input() {
        return *Node("Converter/InputZone")->GetComponent<game::InputConveerTrigger>();
    }
    game::CollectTrigger& Output() {
        return *Node("Converter/OutputZone")->GetComponent<game::CollectTrigger>();
    }
    game::ConveerMovingPart& Belt() {
        return *Node("Converter/Belt")->GetComponent<game::ConveerMovingPart>();
    }
    game::PartsPoolController& Pools() { return *game::PartsPoolController::Instance(); }
    game::PlayerCollectionController& Player() {
        return *Node("Player")->GetComponent<game::PlayerCollectionController>();
    }
    game::PlayerOffloadController& PlayerOffloader() {
        return *Node("Player")->GetComponent<game::PlayerOffloadController>();
    }
    production_test::TestCarrier& Bot() {
        return *Node("Bot")->GetComponent<production_test::TestCarrier>();
    }
    TestOffloader& BotOffloader() { return *Node("Bot")->GetComponent<TestOffloader>(); }

    // What the input counter above the converter reads.
    std::string InputCounter();
    // Parts straight from the pool onto a carrier's stack.
    void Give(game::CollectionController& carrier, game::PartType type, int count);
    // Idle parts of a kind in the pool.
    int Idle(game::PartType type);
    // Puts the carrier ("Player", "Bot") into a zone of the converter ("InputZone",
    // "OutputZone"), or back where it stood; the next fixed step tells the trigger.
    void Enter(const std::string& carrier, const std::string& zone = "InputZone");
    void Leave(const std::string& carrier);
    // Destroys the converter and loads it again, as a restart of the game would.
    void Restart();

    testing_support::TestWorld world;

private:
    ConverterSetup setup_;
    std::map<std::string, engine::Vec3> away_;
};

}  // namespace converter_test

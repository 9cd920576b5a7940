#pragma once
// A converter from the content prefab (planks to blocks, T 10 s, interval 3 s unless a test
// says otherwise) beside pools of every kind, the player prefab and a bot carrier with an
// offloader. Carriers are told about the triggers the way the physics step tells them: once on
// entering, then on every fixed step while inside.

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

    // Parts straight from the pool onto a carrier's stack.
    void Give(game::CollectionController& carrier, game::PartType type, int count);
    // Idle parts of a kind in the pool.
    int Idle(game::PartType type);
    // Steps frames for `seconds` of real time, telling the input trigger that these carriers
    // stay inside.
    void FeedFor(std::initializer_list<game::OffloadController*> carriers, double seconds);
    // Destroys the converter and loads it again, as a restart of the game would.
    void Restart();

    testing_support::TestWorld world;

private:
    ConverterSetup setup_;
};

}  // namespace converter_test

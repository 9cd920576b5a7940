// One frame of a building site with the production chain running, headless: the spawner's belt
// carrying planks to the player, who hands them to a piece and feeds the block converter; a
// porter carrying blocks from its pile to the brick converter; a sink taking the bricks; eight
// parts inside each converter; and 40 dollar bundles in flight with their coins flying to the
// counter; a generator running on each converter, the cart taken with its timer counting
// down, and the converting-speed boost on with its countdown. Reports the frame's time and the
// heap allocations made in a steady-state frame, which must be none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "game/construction/construct_item.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_cart.h"
#include "game/economy/dollars_bundle.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/collection_controller.h"
#include "game/player/offload_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/player_collection_controller.h"
#include "game/production/converting_conveer.h"
#include "game/production/generator.h"

namespace bench_economy {

// A bot's stand-in: stacks what it is given and gives the topmost part of a kind away.
class PorterCarrier final : public game::CollectionController {
    ENGINE_COMPONENT(PorterCarrier)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
    }
    bool CollectOnePart(game::Part& part, bool, bool, bool, bool ignoreCapacity) override {
        return StackPart(part, ignoreCapacity);
    }
};

class PorterOffloader final : public game::OffloadController {
    ENGINE_COMPONENT(PorterOffloader)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectOffloader(f);
    }
    bool TryOffloadPartByType(game::PartType type, game::Part*& part, bool) override {
        part = nullptr;
        game::CollectionController* carrier = Carrier();
        if (!carrier) return false;
        const auto& parts = carrier->AllParts();
        for (std::size_t i = parts.size(); i-- > 0;)
            if (parts[i]->partType == type) {
                part = parts[i];
                carrier->RemoveFromStack(i);
                return true;
            }
        return false;
    }
};

// Takes every part it is given back to its pool, as a piece that never fills would.
class SinkCarrier final : public game::CollectionController {
    ENGINE_COMPONENT(SinkCarrier)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
    }
    bool CollectOnePart(game::Part& part, bool, bool, bool, bool) override {
        game::PartsPoolController::Instance()->ReturnToPool(part);
        return true;
    }
};

ENGINE_REGISTER_COMPONENT(PorterCarrier)
ENGINE_REGISTER_COMPONENT(PorterOffloader)
ENGINE_REGISTER_COMPONENT(SinkCarrier)

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Two bundles every three frames, each lying there for its second: 40 in flight.
constexpr int kBundlesPerBurst = 2;
constexpr int kFramesPerBurst = 3;

struct At {
    float x, z;
};

// A converter at `machine` whose input and output zones lie at the given places. A part goes
// through in 2 s and one starts every 0.25 s, so eight are inside at once.
std::string Converter(const char* name, const char* from, const char* to, At machine, At input,
                      At output) {
    return fmt::format(
        R"({{"name": "{0}", "position": [{3}, 0, {4}], "components": [
        {{"type": "ConvertingConveer", "_convertFrom": "{1}", "_convertTo": "{2}",
         "_movingPart": "{0}/Belt", "_convertingTime": 2, "_interval": 0.25,
         "_maxInput": 12, "_maxOutput": 12, "_inputPartsParent": "{0}/InputParts",
         "_outputPartsParent": "{0}/OutputParts", "_startPos": "{0}/Start",
         "_moveToPos": "{0}/MoveTo", "_spawnPos": "{0}/Spawn", "_endPos": "{0}/End",
         "_collectTrigger": "{0}/OutputZone", "_generators": []}}],
     "children": [
        {{"name": "Fuel", "components": [{{"type": "Generator", "_time": 100000,
            "_timerText": "{0}/Fuel/Timer/Text", "_refuelObject": "{0}/Fuel/Refuel",
            "_refuelButton": "{0}/Fuel/Refuel", "_conveer": "{0}"}}],
         "children": [{{"name": "Timer", "children": [{{"name": "Text", "components": [{{"type": "Text"}}]}}]}},
                      {{"name": "Refuel", "components": [{{"type": "UiRect"}}, {{"type": "Button"}}]}}]}},
        {{"name": "Belt", "components": [{{"type": "MeshRenderer"}}, {{"type": "ConveerMovingPart"}}]}},
        {{"name": "InputParts", "position": [0, 0, 2], "children": [{{"name": "First"}}]}},
        {{"name": "OutputParts", "position": [0, 0, -2], "children": [{{"name": "First"}}]}},
        {{"name": "Start", "position": [0, 0.6, 1]}}, {{"name": "MoveTo", "position": [0, 0.6, 0.3]}},
        {{"name": "Spawn", "position": [0, 0.6, -0.3]}}, {{"name": "End", "position": [0, 0.6, -1]}},
        {{"name": "InputZone", "position": [{5}, 1, {6}], "components": [
            {{"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}},
            {{"type": "InputConveerTrigger"}}]}},
        {{"name": "OutputZone", "position": [{7}, 1, {8}], "components": [
            {{"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}},
            {{"type": "CollectTrigger", "_isConveer": true}}]}}]}})",
        name, from, to, machine.x, machine.z, input.x - machine.x, input.z - machine.z,
        output.x - machine.x, output.z - machine.z);
}

// A kinematic carrier standing at a place.
std::string Carrier(const char* name, const char* type, At at) {
    return fmt::format(R"({{"name": "{0}", "position": [{2}, 0, {3}], "components": [
        {{"type": "Rigidbody", "_isKinematic": true, "_useGravity": false}},
        {{"type": "SphereCollider", "_isTrigger": true, "_radius": 0.4}},
        {{"type": "{1}", "_planksParent": "{0}/Stack", "_capacity": 12}},
        {{"type": "PorterOffloader"}}],
     "children": [{{"name": "Stack", "children": [{{"name": "First"}}]}}]}})",
                       name, type, at.x, at.z);
}

// The player stands at the origin, in the spawner's pile, the plank piece's reach and the
// block converter's input; the porter between the block converter's output and the brick
// converter's input; the sink in the brick converter's output.
std::string SiteScene() {
    return R"({"name": "Site", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 150, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 60, "template": "prefabs/parts/block.prefab.json"},
        {"type": "Brick", "amount": 60, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "_size": [100, 1, 100]}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -14], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Money", "prefab": "prefabs/economy/money.prefab.json",
     "overrides": {".": {"DollarsPoolController": {"amount": 60}}}},
    {"name": "Hud", "prefab": "prefabs/economy/currency_hud.prefab.json"},
    {"name": "Spawner", "position": [0, 0, 2], "components": [{"type": "PartSpawner",
        "_movingPart": "Spawner/Belt", "_spawningTime": 0.05, "_movingTime": 3.2,
        "_type": "Plank", "_maxCount": 120, "_spawnPos": "Spawner/Start",
        "_endConveerPos": "Spawner/End", "_partsParent": "Spawner/Pile",
        "_collectTrigger": "Spawner/PileZone"}],
     "children": [
        {"name": "Belt", "position": [0, 0.4, 6], "scale": [1, 0.1, 8], "components": [
            {"type": "MeshRenderer"}, {"type": "ConveerMovingPart", "_time": 2}]},
        {"name": "Start", "position": [0, 0.5, 10]},
        {"name": "End", "position": [0, 0.5, 1.5]},
        {"name": "Pile", "position": [0, 0, 0], "children": [{"name": "First"}]},
        {"name": "PileZone", "position": [0, 1, -2], "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [3, 2, 3]},
            {"type": "CollectTrigger", "_isSpawner": true}]}]},
    {"name": "PlankItem", "position": [1.5, 1, 0], "components": [
        {"type": "MeshRenderer"},
        {"type": "ConstructItem", "_type": "Plank", "_totalPartsCount": 1000000,
         "_duration": 0.1, "_trigger": "PlankItem"},
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5}]},
    )" + Converter("Blocks", "Plank", "Block", {-6, 0}, {-0.5f, 0.5f}, {-6, -4}) +
           ",\n" + Converter("Bricks", "Block", "Brick", {-12, -4}, {-6, -4}, {-12, -8}) + ",\n" +
           Carrier("Porter", "PorterCarrier", {-6, -4}) + ",\n" +
           Carrier("Sink", "SinkCarrier", {-12, -8}) + R"(,
    {"name": "Cart", "prefab": "prefabs/economy/cart.prefab.json", "position": [20, 0, 20]},
    {"name": "Boosters", "prefab": "prefabs/monetisation/boosters_canvas.prefab.json"},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [-1, 0, 0],
     "overrides": {".": {"PlayerCollectionController": {"_collectingInterval": 0.04}}}}]})";
}

struct Site {
    Site() : engine(engine::EngineConfig{BRICKHAUL_CONTENT_DIR, 1}) {
        engine::log::SetEnabled(false);
        engine::Storage::OpenInMemory();
        engine::EventBus::Instance().Cleanup();
        // The boost outlasts the benchmark.
        game::AnalyticsManager::Instance().SetConveerTime(1000000);
        const std::string error =
            engine::LoadSceneText(engine.ActiveScene(), SiteScene(), "bench site");
        if (!error.empty()) engine::log::Error("{}", error);
        StartGenerators();
        TakeCart();
        Boost();
        // Fill the stack at the pile, step into the piece's reach, and let the belt, both
        // converters, the bundles and every pool and list grow to their working sizes.
        for (int i = 0; i < 60 * 5; ++i) Frame();
        engine.ActiveScene().Find("Player")->SetPosition({0, 0, 0});
        for (int i = 0; i < 60 * 60; ++i) Frame();
    }
    void StartGenerators() {
        for (game::Generator* generator : engine.ActiveScene().FindObjectsOfType<game::Generator>())
            generator->SetProgress(game::Generator::kFullRun);
    }
    // Taken for free with more seconds saved than the benchmark runs.
    void TakeCart() {
        game::DataController::SetCartTime(1000000);
        engine.ActiveScene().Find("Cart")->GetComponent<game::BuyableCart>()->BuyFree();
    }
    // The free converting-speed offer, taken as a player taps it.
    void Boost() {
        engine::EventBus::Instance().Broadcast(game::MessagesKeys::SHOW_BOOSTER_TUTORIAL,
                                               game::BoostType::ConvertingSpeed);
        engine.ActiveScene()
            .Find("Boosters/Canvas/ConvertingSpeed/Button")
            ->GetComponent<engine::Button>()
            ->Activate();
    }
    bool Running() {
        for (game::Generator* generator : engine.ActiveScene().FindObjectsOfType<game::Generator>())
            if (!generator->IsRunning()) return false;
        return game::ConvertingConveer::IsBoosted() &&
               engine.ActiveScene()
                   .Find("Player")
                   ->GetComponent<game::PlayerCollectionController>()
                   ->IsCartPushed();
    }
    void Frame() {
        if (frame++ % kFramesPerBurst == 0)
            engine::EventBus::Instance().Broadcast(game::MessagesKeys::LAUNCH_DOLLARS, nullptr,
                                                   engine::Vec3{8, 0, 8}, kBundlesPerBurst, 5);
        engine.Tick(kFrame);
    }
    int BundlesInFlight() {
        int launched = 0;
        for (const game::DollarsBundle* b :
             engine.ActiveScene().FindObjectsOfType<game::DollarsBundle>(true))
            if (b->IsLaunched()) ++launched;
        return launched;
    }
    int Inside(const char* converter) {
        return engine.ActiveScene()
            .Find(converter)
            ->GetComponent<game::ConvertingConveer>()
            ->ConvertingObjects();
    }
    int Built() {
        return engine.ActiveScene()
            .Find("PlankItem")
            ->GetComponent<game::ConstructItem>()
            ->PartsCount();
    }
    engine::Engine engine;
    std::uint64_t frame = 0;
};

void BM_EconomySiteFrame(benchmark::State& state) {
    Site site;
    const int builtBefore = site.Built();
    bench_support::FrameTally tally;
    double bundles = 0, blocks = 0, bricks = 0, samples = 0;
    for (auto _ : state) {
        tally.Count([&] { site.Frame(); });
        if (tally.Frames() % 60 == 0) {
            state.PauseTiming();
            bundles += site.BundlesInFlight();
            blocks += site.Inside("Blocks");
            bricks += site.Inside("Bricks");
            ++samples;
            state.ResumeTiming();
        }
    }
    samples = std::max(samples, 1.0);
    state.counters["bundles_in_flight"] = bundles / samples;
    state.counters["inside_block_converter"] = blocks / samples;
    state.counters["inside_brick_converter"] = bricks / samples;
    state.counters["planks_built_per_s"] = static_cast<double>(site.Built() - builtBefore) /
                                           (static_cast<double>(tally.Frames()) * kFrame);
    state.counters["allocations_per_frame"] = tally.AllocationsPerFrame();
    if (tally.Allocations() > 0) state.SkipWithError("a steady-state frame allocated on the heap");
    if (!site.Running()) state.SkipWithError("a generator, the cart or the boost was not on");
}
BENCHMARK(BM_EconomySiteFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench_economy

// One frame of a busy stage with bots, headless: the spawner's belt full of planks; the player
// taking planks off the pile and building a plank piece; four porters carrying planks to the
// block converter and three carrying its blocks to the brick converter; three building bots
// carrying bricks from there into a brick piece; every bot on the navigation mesh, counting its
// energy down. Reports the frame's time (game logic, navigation and physics), the parts in
// flight, and the heap allocations made in a steady-state frame, which must be none.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/bots/bot_controller.h"
#include "game/bots/bot_offload_controller.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/pool_info.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPorters = 7;
constexpr int kBuilders = 3;

std::string Porter(int index, const char* from, const char* to, float x) {
    return fmt::format(R"({{"name": "Porter{0}", "prefab": "prefabs/bots/porter_bot.prefab.json",
        "position": [{3}, 0, -4],
        "overrides": {{".": {{"PorterBotMovementController": {{"_collectTrigger": "{1}",
                                                               "_offloadTrigger": "{2}"}},
                            "PorterBotController": {{"_id": {0}}},
                            "BotCollectionController": {{"_capacity": 6}}}}}}}})",
                       index, from, to, x);
}

std::string Builder(int index, float x) {
    return fmt::format(R"({{"name": "Builder{0}", "prefab": "prefabs/bots/building_bot.prefab.json",
        "position": [{1}, 0, 10],
        "overrides": {{".": {{"BuildingBotMovementController": {{
                                 "_collectTriggers": ["/Spawner/PileZone", "/Blocks/OutputZone",
                                                      "/Bricks/OutputZone"]}},
                            "BuildingBotController": {{"_id": {2}}},
                            "BotCollectionController": {{"_targetType": "Brick",
                                                         "_capacity": 6}}}}}}}})",
                       index, x, 20 + index);
}

std::string Converter(const char* name, int id, const char* from, const char* to, float x,
                      float z) {
    return fmt::format(R"({{"name": "{0}", "prefab": "prefabs/converters/converter.prefab.json",
        "position": [{4}, 0, {5}],
        "overrides": {{".": {{"ConvertingConveer": {{"Id": {1}, "_convertFrom": "{2}",
            "_convertTo": "{3}", "_convertingTime": 2, "_interval": 0.25, "_maxInput": 20,
            "_maxOutput": 20}}}}}}}})",
                       name, id, from, to, x, z);
}

std::string SiteScene() {
    std::string bots;
    for (int i = 0; i < kPorters + kBuilders; ++i) {
        if (i > 0) bots += ",\n";
        if (i < 4)
            bots += Porter(i, "/Spawner/PileZone", "/Blocks/InputZone",
                           -6.0f + 1.2f * static_cast<float>(i));
        else if (i < kPorters)
            bots += Porter(i, "/Blocks/OutputZone", "/Bricks/InputZone",
                           2.0f + 1.2f * static_cast<float>(i));
        else
            bots += Builder(i - kPorters, 6.0f + 1.2f * static_cast<float>(i));
    }
    return R"({"name": "Site", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 200, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 80, "template": "prefabs/parts/block.prefab.json"},
        {"type": "Brick", "amount": 80, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Handler", "components": [{"type": "ActiveConstructItemsHandler"}]},
    {"name": "MainCamera", "tag": "MainCamera", "position": [0, 16, -20], "rotation": [40, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Level", "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4}],
     "children": [{"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "_size": [60, 1, 60]}]}]},
    {"name": "Spawner", "prefab": "prefabs/production/plank_spawner.prefab.json",
     "position": [-1.35, 0, 0],
     "overrides": {".": {"PartSpawner": {"_spawningTime": 0.05, "_movingTime": 3.2,
                                         "_maxCount": 120}}}},
    )" + Converter("Blocks", 0, "Plank", "Block", -8, 8) +
           ",\n" + Converter("Bricks", 1, "Block", "Brick", 4, 14) + R"(,
    {"name": "PlankItem", "position": [1.5, 1, -1.5], "components": [
        {"type": "ConstructItem", "_type": "Plank", "_totalPartsCount": 1000000,
         "_duration": 0.05, "_trigger": "PlankItem"},
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5}]},
    {"name": "BrickItem", "position": [14, 0, 6], "components": [
        {"type": "ConstructItem", "_type": "Brick", "_totalPartsCount": 1000000,
         "_duration": 0.05, "_trigger": "BrickItem"},
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5}]},
    )" + bots +
           R"(,
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -1],
     "overrides": {".": {"PlayerCollectionController": {"_collectingInterval": 0.04}}}}]})";
}

struct Site {
    Site() : engine(engine::EngineConfig{BRICKHAUL_CONTENT_DIR, 1}) {
        engine::log::SetEnabled(false);
        engine::Storage::OpenInMemory();
        engine::EventBus::Instance().Cleanup();
        game::AnalyticsManager::Instance().SetBotsTime(1000000);
        const std::string error =
            engine::LoadSceneText(engine.ActiveScene(), SiteScene(), "bench site");
        if (!error.empty()) engine::log::Error("{}", error);
        engine.Tick(kFrame);
        engine.Tick(kFrame);
        for (game::BotController* bot :
             engine.ActiveScene().FindObjectsOfType<game::BotController>())
            bot->Activate();
        // Let the belt, both converters, every bot's loop and every pool and list grow to
        // their working sizes.
        for (int i = 0; i < 60 * 240; ++i) engine.Tick(kFrame);
    }
    // Parts out of their pools: on the belt, on piles, in machines, in stacks and flying.
    int PartsInPlay() {
        int idle = 0;
        auto* pools = game::PartsPoolController::Instance();
        for (game::PartType type :
             {game::PartType::Plank, game::PartType::Block, game::PartType::Brick})
            idle += static_cast<int>(pools->GetPoolByType(type)->pool.Size());
        return 360 - idle;
    }
    int Delivered() {
        int delivered = 0;
        for (const game::BotOffloadController* bot :
             engine.ActiveScene().FindObjectsOfType<game::BotOffloadController>())
            delivered += bot->Delivered();
        return delivered;
    }
    engine::Engine engine;
};

void BM_BusyStageWithBotsFrame(benchmark::State& state) {
    Site site;
    const int deliveredBefore = site.Delivered();
    bench_support::FrameTally tally;
    for (auto _ : state) tally.Count([&] { site.engine.Tick(kFrame); });
    state.counters["parts_in_play"] = site.PartsInPlay();
    state.counters["bot_parts_per_s"] = static_cast<double>(site.Delivered() - deliveredBefore) /
                                        (static_cast<double>(tally.Frames()) * kFrame);
    state.counters["allocations_per_frame"] = tally.AllocationsPerFrame();
    if (tally.Allocations() > 0) state.SkipWithError("a steady-state frame allocated on the heap");
}
BENCHMARK(BM_BusyStageWithBotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

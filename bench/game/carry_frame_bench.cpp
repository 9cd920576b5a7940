// One frame of a building site in full swing, headless: the spawner's belt carrying 60 parts,
// the player standing between the pile and a construct item, taking parts off the pile and
// handing them over as fast as they come, every part flying to its stack slot and on into the
// item. Reports the frame's time and the heap allocations made in a steady-state frame, which
// must be none.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_item.h"
#include "game/player/part.h"
#include "game/player/player_collection_controller.h"
#include "game/production/collect_trigger.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Parts spawned every 0.05 s travel 3 s along the belt: 60 on it at any time. The player stands
// where the pile's zone and the item's trigger overlap, taking a part every 0.04 s and handing
// one over every 0.05 s, so its stack stays full and the item takes every part spawned.
constexpr const char* kSite = R"({"name": "Site", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 150, "template": "prefabs/parts/plank.prefab.json"}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "_size": [100, 1, 100]}]},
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
    {"name": "Item", "position": [2.5, 1, 0], "components": [
        {"type": "MeshRenderer"},
        {"type": "ConstructItem", "_type": "Plank", "_totalPartsCount": 1000000,
         "_duration": 0.05, "_trigger": "Item"},
        {"type": "SphereCollider", "_isTrigger": true, "_radius": 1.5}]},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [-1, 0, 0],
     "overrides": {".": {"PlayerCollectionController": {"_collectingInterval": 0.04}}}}]})";

struct Site {
    Site() : engine(engine::EngineConfig{BRICKHAUL_CONTENT_DIR, 1}) {
        engine::log::SetEnabled(false);
        engine::Storage::OpenInMemory();
        engine::EventBus::Instance().Cleanup();
        const std::string error = engine::LoadSceneText(engine.ActiveScene(), kSite, "bench site");
        if (!error.empty()) engine::log::Error("{}", error);
        // Fill the stack at the pile, step over to the item, and let the belt fill and every
        // pool and list grow to its working size.
        for (int i = 0; i < 60 * 5; ++i) engine.Tick(kFrame);
        engine.ActiveScene().Find("Player")->SetPosition({1.25f, 0, 0});
        for (int i = 0; i < 60 * 9; ++i) engine.Tick(kFrame);
    }
    // Parts on the belt or flying (to the stack or into the item): out of the pool, and
    // neither lying on the pile nor resting in the stack.
    int PartsInFlight() {
        engine::Scene& scene = engine.ActiveScene();
        int moving = 0;
        for (const game::Part* part : scene.FindObjectsOfType<game::Part>())
            if (part->GetNode().Parent() != scene.Find("Pools")) ++moving;
        moving -=
            scene.Find("Spawner/PileZone")->GetComponent<game::CollectTrigger>()->PartsCount();
        for (const game::Part* part :
             scene.Find("Player")->GetComponent<game::PlayerCollectionController>()->AllParts())
            if (!engine::tween::IsTweening(part->GetNode())) --moving;
        return moving;
    }
    engine::Engine engine;
};

void BM_BuildingSiteFrame(benchmark::State& state) {
    Site site;
    const auto* item = site.engine.ActiveScene().Find("Item")->GetComponent<game::ConstructItem>();
    const int builtBefore = item->PartsCount();
    bench_support::FrameTally tally;
    for (auto _ : state) tally.Count([&] { site.engine.Tick(kFrame); });
    state.counters["parts_in_flight"] = site.PartsInFlight();
    state.counters["parts_built_per_s"] = static_cast<double>(item->PartsCount() - builtBefore) /
                                          (static_cast<double>(tally.Frames()) * kFrame);
    state.counters["allocations_per_frame"] = tally.AllocationsPerFrame();
    if (tally.Allocations() > 0) state.SkipWithError("a steady-state frame allocated on the heap");
}
BENCHMARK(BM_BuildingSiteFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

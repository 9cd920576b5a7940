// What the main thread pays when an item is built on a 60 × 60 m stage and the bots' surface is
// built again: a shed appears beside the road (or is taken down again, alternately, so that no
// build finds its geometry as the one before), then the surface builds.
#include <benchmark/benchmark.h>

#include "bench/engine/navigation/bench_stage.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"

namespace {

void BM_RebuildAfterAnItemIsBuilt(benchmark::State& state) {
    engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
    engine::NavMeshSurface& surface = nav_bench::BuildStage(engine.ActiveScene());
    engine::Node* shed = engine.ActiveScene().CreateNode("Shed", &surface.GetNode());
    shed->SetPosition({7, 1, -7});
    shed->AddComponent<engine::BoxCollider>()->SetSize({3, 2, 3});
    if (!surface.Build()) state.SkipWithError("the stage has no mesh");
    bool built = true;
    for (auto _ : state) {
        built = !built;
        shed->SetActive(built);
        if (!surface.Build()) state.SkipWithError("the rebuild failed");
    }
    state.counters["polygons"] = surface.PolygonCount();
}
BENCHMARK(BM_RebuildAfterAnItemIsBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

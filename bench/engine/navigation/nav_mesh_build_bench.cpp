// Building the navigation mesh of a 60 × 60 m stage with buildings, fences and machines, as a
// level does at load: every tile through Recast, from a cache that remembers none of them.
#include <benchmark/benchmark.h>

#include "bench/engine/navigation/bench_stage.h"
#include "engine/navigation/nav_mesh_build_cache.h"
#include "engine/navigation/nav_mesh_sources.h"
#include "engine/runtime/engine.h"

namespace {

void BM_BuildNavMeshOf60By60Stage(benchmark::State& state) {
    engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
    const engine::NavMeshSurface& surface = nav_bench::BuildStage(engine.ActiveScene());
    engine::NavMeshBuildInput input;
    engine::CollectNavMeshSources(surface, input);
    const engine::NavMeshBuildSettings settings = surface.BuildSettings();
    int polygons = 0;
    for (auto _ : state) {
        engine::NavMeshBuildCache fresh;
        const engine::NavMeshBuildResult result = fresh.Build(input, settings);
        benchmark::DoNotOptimize(fresh.Tiles().data());
        polygons = result.polygons;
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildNavMeshOf60By60Stage)->Unit(benchmark::kMillisecond);

}  // namespace

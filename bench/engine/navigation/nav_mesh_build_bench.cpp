// Building the navigation mesh of a 60 × 60 m stage with buildings, fences and machines, as a
// level does at load and again after its layout changes.
#include <benchmark/benchmark.h>

#include "bench/engine/navigation/bench_stage.h"
#include "engine/runtime/engine.h"

namespace {

void BM_BuildNavMeshOf60By60Stage(benchmark::State& state) {
    engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
    engine::NavMeshSurface& surface = nav_bench::BuildStage(engine.ActiveScene());
    for (auto _ : state) benchmark::DoNotOptimize(surface.Build());
    state.counters["polygons"] = surface.PolygonCount();
}
BENCHMARK(BM_BuildNavMeshOf60By60Stage)->Unit(benchmark::kMillisecond);

}  // namespace

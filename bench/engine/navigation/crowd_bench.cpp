// One fixed step of 16 navigation agents walking between points of a 60 × 60 m stage, each
// taking a new destination when it arrives (bots fetching and delivering parts). A
// steady-state step must not allocate.
#include <benchmark/benchmark.h>

#include "bench/engine/navigation/bench_stage.h"
#include "bench/support/allocation_counter.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace {

constexpr engine::Vec3 kSpots[] = {{-27, 0, -27}, {27, 0, -27}, {27, 0, 27}, {-27, 0, 27},
                                   {0, 0, -27},   {0, 0, 27},   {-27, 0, 7}, {27, 0, -7},
                                   {-14, 0, 7},   {14, 0, -7},  {7, 0, 21},  {-7, 0, -21}};
constexpr int kSpotCount = sizeof(kSpots) / sizeof(kSpots[0]);

void BM_SixteenAgentsPerFixedStep(benchmark::State& state) {
    engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
    // The mesh is in place before the first agent asks for a path.
    nav_bench::BuildStage(engine.ActiveScene()).Build();
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<int> next;
    for (int i = 0; i < 16; ++i) {
        engine::Node* node = engine.ActiveScene().CreateNode("Bot");
        // There are 16 agents for 12 spots, so agents 12 to 15 start where agents 0 to 3 do.
        node->SetPosition(kSpots[i % kSpotCount] + engine::Vec3{1, 0, 1});
        auto* agent = node->AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(4);
        agent->SetStoppingDistance(0.5f);
        agents.push_back(agent);
        // Agent 0 heads for spot 3 and agent 1 for spot 8; with these factors no agent is sent to
        // the spot it starts beside.
        next.push_back((i * 5 + 3) % kSpotCount);
        agent->SetDestination(kSpots[next.back()]);
    }
    int arrivals = 0;
    auto step = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            engine::NavMeshAgent& a = *agents[i];
            // An agent still waiting for its path is passed over, so that no arrival is counted
            // before the path is there.
            if (a.PathPending() || a.RemainingDistance() > a.StoppingDistance()) continue;
            // 7 and 12 share no factor, so an agent visits all twelve spots before one repeats: 3,
            // 10, 5, 0, 7 and so on.
            next[i] = (next[i] + 7) % kSpotCount;
            a.SetDestination(kSpots[next[i]]);
            ++arrivals;
        }
        engine.Tick(engine::Time::kFixedDeltaTime);
    };
    for (int i = 0; i < 50; ++i) step();  // paths planned, everyone under way
    // Arrivals during the warm-up are not part of the result.
    arrivals = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Covers just the step, including the new destinations set in it, so planning a path again
        // must not allocate either.
        bench_support::AllocationScope scope;
        step();
        allocations += scope.Count();
    }
    state.counters["arrivals"] = arrivals;
    state.counters["allocations_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations > 0) state.SkipWithError("a steady-state fixed step allocated on the heap");
}
BENCHMARK(BM_SixteenAgentsPerFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

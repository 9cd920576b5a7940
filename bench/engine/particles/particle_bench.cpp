// The CPU particle simulation per frame: 20 effects keeping about 300 particles each alive.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace {

void BM_TwentyEffectsOf300Particles(benchmark::State& state) {
    engine::Engine engine;
    std::string nodes;
    // The comma goes before every effect but the first, which keeps the joined text a valid JSON
    // array.
    for (int i = 0; i < 20; ++i)
        nodes += std::string(i ? "," : "") +
                 R"({"name": "Fx", "components": [{"type": "ParticleSystem", "_capacity": 320,
                     "_rateOverTime": 300, "_startLifetime": [1, 1], "_gravity": 0.5,
                     "_drag": 0.2, "_simulationSpace": "World"}]})";
    engine::LoadSceneText(engine.ActiveScene(), R"({"name": "b", "nodes": [)" + nodes + "]}",
                          "bench");
    // 90 frames are 1.5 s, longer than the 1 s lifetime, so births and deaths balance before
    // timing starts: 300 per second for 1 s is about 300 alive, under the capacity of 320.
    for (int i = 0; i < 90; ++i) engine.Tick(1.0f / 60);  // fill the pools
    std::size_t live = 0;
    for (auto _ : state) engine.Tick(1.0f / 60);
    // Counted once after the timed loop and summed over all effects, so about 6000 is expected.
    for (engine::ParticleSystem* fx : engine.GetService<engine::ParticleSimulation>().Systems())
        live += fx->Particles().size();
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_TwentyEffectsOf300Particles)->Unit(benchmark::kMicrosecond);

}  // namespace

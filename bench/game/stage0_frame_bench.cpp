// One frame of stage 0 as it is played: the level scene from its content files, the dog
// house's building site, the plank spawner running and the autoplay pilot walking the player
// between the pile and the pieces waiting for planks, through the joystick. Reports the frame
// time, the heap allocations per frame and the share of frames that allocate at all. The pilot
// reads the scene through its index and plans without the heap; its hit tests and presses reuse
// the UI service's frame; labels keep their language listener while hidden; the plank pool is
// made at load for the most planks stage 0 holds at once; tween records come with room for
// shakes and paths; a part delivered, a piece rising, an upgrade bought and the labels it
// rewrites allocate nothing; a hedge the player brushes pulses without its collider being
// rebuilt, the pilot's planners look the scene up on its first frame, and the advertisement
// countdown writes into a buffer of its own; the bonus pile's reward is asked for, answered and
// handed over off the heap (the channel's reports held in place, the pile's save key and part
// list made at load, the player's pickup routine running from the start): every frame here
// should count 0.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/autoplay/pilot.h"
#include "game/core/data_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLevelScene = "Level_Large_Bulldozer_2.9";

void BM_Stage0Frame(benchmark::State& state) {
    engine::Engine engine(engine::EngineConfig{BRICKHAUL_CONTENT_DIR, 1});
    engine::log::SetEnabled(false);
    engine::Storage::OpenInMemory();
    engine::EventBus::Instance().Cleanup();
    // Straight to the building site: the first map was seen and the demolition is done.
    engine::Storage::Prefs().SetInt("firstLevelMap", 1);
    game::DataController::SetAdditionalMechanicCompletedOnLevel(0, true);
    engine.AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
    if (const std::string error = engine.LoadSceneNow(kLevelScene); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The pilot's first trips: every list and pool grows to its working size.
    for (int i = 0; i < 60 * 20; ++i) engine.Tick(kFrame);

    bench_support::FrameTally tally;
    for (auto _ : state) tally.Count([&] { engine.Tick(kFrame); });
    state.counters["allocations_per_frame"] = tally.AllocationsPerFrame();
    state.counters["allocating_frames"] = tally.AllocatingFrames();
}
// Ten seconds of play: the pilot fetches and hands over without finishing the building.
BENCHMARK(BM_Stage0Frame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

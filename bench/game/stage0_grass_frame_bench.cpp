// Stage 0 of the level scene drawn offscreen as a window run draws it, with its yard grass and
// with the grass switched off, at 1280 × 720 and at the portrait window size 720 × 1280, with
// the grass grown by compute shaders (where the context has OpenGL 4.3) and by instanced
// shells. Reports the median frame time, the grass's share of it (the difference to the frame
// without grass, in the same run) and whether the compute path ran. Multisampling is off, as
// on a software rasteriser.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/core/data_controller.h"

namespace {

constexpr const char* kLevelScene = "Level_Large_Bulldozer_2.9";
constexpr const char* kGrass = "/LevelLoader/LevelDog/YardGrass";
constexpr float kFrame = 1.0f / 60.0f;

double MedianMilliseconds(benchmark::State& state, engine::RenderService& renderer, int frames) {
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw();
        engine::SceneRenderer::Finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    (void)state;
    const auto middle = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
    std::nth_element(milliseconds.begin(), middle, milliseconds.end());
    return *middle;
}

void BM_Stage0GrassFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    engine::RenderSettings settings;
    settings.samples = 0;
    settings.grassCompute = state.range(2) != 0;
    engine::log::SetEnabled(false);
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::Screen::SetSize(width, height);
    engine::Storage::OpenInMemory();
    engine::EventBus::Instance().Cleanup();
    engine::Storage::Prefs().SetInt("firstLevelMap", 1);
    game::DataController::SetAdditionalMechanicCompletedOnLevel(0, true);
    {
        engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
        error = engine.LoadSceneNow(kLevelScene);
        std::unique_ptr<engine::RenderService> renderer =
            error.empty() ? engine::RenderService::Create(*window, error, settings) : nullptr;
        engine::Node* grass = renderer ? engine.ActiveScene().Find(kGrass) : nullptr;
        if (!renderer || !grass) {
            state.SkipWithError(renderer ? "the stage has no yard grass" : error.c_str());
            return;
        }
        // Past the opening fade, with the stage's objects in place.
        for (int i = 0; i < 90; ++i) engine.Tick(kFrame);
        for (int i = 0; i < 3; ++i) renderer->Draw();

        double withGrass = 0, withoutGrass = 0;
        for (auto _ : state) {
            grass->SetActive(true);
            withGrass = MedianMilliseconds(state, *renderer, 15);
            grass->SetActive(false);
            withoutGrass = MedianMilliseconds(state, *renderer, 15);
            state.SetIterationTime(withGrass / 1000.0);
        }
        grass->SetActive(true);
        state.counters["median_ms"] = withGrass;
        state.counters["without_grass_ms"] = withoutGrass;
        state.counters["grass_share"] = std::max(0.0, withGrass - withoutGrass) / withGrass;
        state.counters["compute"] = renderer->Renderer().GrassUsesCompute() ? 1 : 0;
    }
    engine::Storage::Close();
    engine::log::SetEnabled(true);
}
BENCHMARK(BM_Stage0GrassFrame)
    ->ArgNames({"width", "height", "compute"})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

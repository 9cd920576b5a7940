// One frame of 500 objects (five primitives, plain and textured, some see-through) on a
// textured ground, lit with shadows, without and with the game's full HUD over it, rendered
// offscreen at 1280 × 720 on whatever OpenGL the machine has (Mesa's llvmpipe on a machine
// without a GPU): at full quality with 4x multisampling, with the post-process pass and without
// smoothing, and as the game renders by default (every quality setting chosen by the GL).
// Reports the median frame time and the frames per second it allows.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/window.h"
#include "engine/reflect/scene_loader.h"
#include "engine/render/render_service.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kObjects = 500;

std::string FiveHundredObjects(const std::string& extraNodes) {
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule"};
    const char* textures[] = {"", "wood_planks", "bricks", "stripes", "dots"};
    const char* colours[] = {"#E8624A", "#F6C453", "#7EC8E3", "#67B84F", "#FFFFFF", "#B07A4A"};
    std::string nodes = R"(
        {"name": "Cam", "tag": "MainCamera", "position": [0, 20, -22], "rotation": [45, 0, 0],
         "components": [{"type": "Camera", "_fieldOfView": 50}]},
        {"name": "Sun", "rotation": [50, 35, 0], "components": [{"type": "Light"}]},
        {"name": "Ground", "scale": [6, 1, 6], "components": [{"type": "MeshRenderer",
         "_mesh": "Plane", "_castShadows": false,
         "_materials": [{"texture": "grass", "tiling": [4, 4]}]}]})";
    for (int i = 0; i < kObjects; ++i) {
        const float x = static_cast<float>(i % 25) * 1.4f - 17,
                    z = static_cast<float>(i / 25) * 1.4f - 12;
        const bool glass = i % 20 == 7;
        const std::string colour =
            glass ? "[0.5, 0.8, 1, 0.4]" : fmt::format("\"{}\"", colours[i % 6]);
        const std::string texture = textures[(i / 5) % 5];
        nodes += fmt::format(
            R"(, {{"name": "Object {}", "position": [{}, 0.5, {}], "rotation": [0, {}, 0],
                  "scale": [0.9, {}, 0.9], "components": [{{"type": "MeshRenderer",
                  "_mesh": "{}", "_materials": [{{"color": {}{}}}]}}]}})",
            i, x, z, (i * 37) % 360, 0.6 + (i % 4) * 0.3, meshes[i % 5], colour,
            texture.empty() ? "" : fmt::format(R"(, "texture": "{}")", texture));
    }
    return R"({"name": "bench", "nodes": [)" + nodes + extraNodes + "]}";
}

// Renders frames of the 500 objects and `extraNodes` (more scene nodes, comma first) through the
// render service, as a window run draws them: scene, then UI.
void RenderFrames(benchmark::State& state, const std::string& extraNodes) {
    engine::RenderSettings settings;
    settings.antiAliasing = static_cast<engine::AntiAliasing>(state.range(0));
    // A way of smoothing forced measures it at full quality: the whole window, soft shadows,
    // light worked out per pixel.
    if (settings.antiAliasing != engine::AntiAliasing::Auto) {
        settings.renderScale = 1;
        settings.shadows = engine::ShadowQuality::Soft;
        settings.lighting = engine::Lighting::PerPixel;
    }
    engine::log::SetEnabled(false);
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    engine::Storage::OpenInMemory();
    {
        engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
        error =
            engine::LoadSceneText(engine.ActiveScene(), FiveHundredObjects(extraNodes), "bench");
        std::unique_ptr<engine::RenderService> renderer =
            error.empty() ? engine::RenderService::Create(*window, error, settings) : nullptr;
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.Tick(1.0f / 60);
        const auto frame = [&] {
            renderer->Draw();
            engine::SceneRenderer::Finish();
        };
        for (int i = 0; i < 3; ++i) frame();  // shaders, textures and fonts settle in

        std::vector<double> milliseconds;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const auto middle =
            milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
        std::nth_element(milliseconds.begin(), middle, milliseconds.end());
        const double median = *middle;
        state.counters["median_ms"] = median;
        state.counters["fps"] = 1000.0 / median;
        state.counters["drawn"] = static_cast<double>(renderer->Renderer().LastStats().instances);
        state.counters["draw_calls"] =
            static_cast<double>(renderer->Renderer().LastStats().drawCalls);
    }
    engine::Storage::Close();
    engine::log::SetEnabled(true);
}

void BM_Frame500Objects(benchmark::State& state) {
    RenderFrames(state, "");
}
// 0: everything as the GL affords it (on software GL: the world at half size, no smoothing, hard
// shadows); each way of smoothing edges at full quality (1 multisampling 4x, 2 the post-process
// pass, 3 none): software rasterisers pay dearly for multisampling.
BENCHMARK(BM_Frame500Objects)
    ->ArgName("aa")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The game's own HUD over the scene: resource counters, settings, buttons, money and joystick.
void BM_Frame500ObjectsAndHud(benchmark::State& state) {
    RenderFrames(state, R"(,
        {"name": "HUD", "prefab": "prefabs/ui/hud.prefab.json"},
        {"name": "Money", "prefab": "prefabs/economy/currency_hud.prefab.json"},
        {"name": "Joystick", "prefab": "prefabs/player/joystick_canvas.prefab.json"})");
}
BENCHMARK(BM_Frame500ObjectsAndHud)
    ->ArgName("aa")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

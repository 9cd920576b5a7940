// The world-label layout's frame with 40 labels on screen: counters in clusters of four over
// building sites (so most have to move), one figure and the HUD's top panels they keep off, and
// the camera panning, so labels keep changing places. Reports the heap allocations of a steady
// frame (there should be none) beside the time.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/allocation_counter.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"
#include "engine/ui/world_label_layout.h"

namespace {

using namespace engine;

constexpr int kLabels = 40;

Camera& BuildSites(Engine& engine) {
    Scene& scene = engine.ActiveScene();
    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 14, -17});
    cam->SetLocalEulerAngles({45, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    scene.CreateNode("Builder")->AddComponent<WorldLabelObstacle>();
    Node* hud = scene.CreateNode("Hud");
    hud->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
    for (int i = 0; i < 6; ++i) {
        Node* panel = scene.CreateNode("Panel", hud);
        UiRect* rect = panel->AddComponent<UiRect>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition(
            {34 + static_cast<float>(i % 3) * 220, -34 - static_cast<float>(i / 3) * 88});
        rect->SetSizeDelta({210, 78});
        panel->AddComponent<Image>();
        panel->AddComponent<WorldLabelScreenObstacle>();
    }
    for (int i = 0; i < kLabels; ++i) {
        const int site = i / 4;
        Node* counter = scene.CreateNode("Counter");
        counter->SetPosition({static_cast<float>(site % 5) * 1.6f - 3.2f,
                              2 + static_cast<float>(i % 4) * 0.1f,
                              static_cast<float>(site / 5) * 3});
        counter->AddComponent<Canvas>()->SetMode(CanvasMode::WorldSpace);
        counter->AddComponent<WorldLabel>();
        Node* panel = scene.CreateNode("Panel", counter);
        panel->AddComponent<UiRect>()->SetSizeDelta({150, 58});
        panel->AddComponent<Image>();
        scene.CreateNode("Count", panel)->AddComponent<Text>()->SetText("12/15");
    }
    return *camera;
}

void BM_WorldLabelLayout40(benchmark::State& state) {
    Engine engine;
    Camera& camera = BuildSites(engine);
    WorldLabelLayout& layout = engine.GetService<WorldLabelLayout>();
    const Vec2 screen{720, 1280};
    float t = 0;
    const auto frame = [&] {
        t += 1.0f / 60;
        camera.GetNode().SetPosition({std::sin(t), 14, -17});
        layout.Layout(camera, screen, 1.0f / 60);
    };
    for (int i = 0; i < 10; ++i) frame();  // the lists reach their size
    bench_support::FrameTally tally;
    for (auto _ : state) tally.Count(frame);
    state.counters["on_screen"] = static_cast<double>(layout.LabelsOnScreen());
    state.counters["allocations_per_frame"] = tally.AllocationsPerFrame();
}
BENCHMARK(BM_WorldLabelLayout40)->Unit(benchmark::kMicrosecond);

}  // namespace

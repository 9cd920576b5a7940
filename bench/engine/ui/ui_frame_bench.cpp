// The UI's cost per frame with a full HUD: a screen canvas of 12 panels holding 120 buttons
// with labels, and 60 world-space counters over construct items. The frame is laid out and
// flattened, hit tested at the pointer, and painted through a painter that only measures text
// (the GPU side is the renderer's benchmark).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

class MeasuringPainter final : public UiPainter {
public:
    int calls = 0;
    void FillRect(const Rect&, Color, float) override { ++calls; }
    void DrawImage(const Rect&, const Texture&, Vec2, Vec2, Color, float) override { ++calls; }
    void DrawTriangles(std::span<const UiVertex>, const Texture*, Color) override { ++calls; }
    void DrawLine(Vec2, Vec2, Color, float) override { ++calls; }
    void DrawText(Vec2, float, bool, std::string_view, Color) override { ++calls; }
    float TextWidth(float size, bool, std::string_view text) override {
        return size * 0.5f * static_cast<float>(text.size());
    }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

Node* Widget(Scene& scene, Node* parent, const char* name, Vec2 position, Vec2 size) {
    Node* n = scene.CreateNode(name, parent);
    UiRect* r = n->AddComponent<UiRect>();
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return n;
}

void BuildHud(Engine& engine) {
    Scene& scene = engine.ActiveScene();
    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 10, -15});
    cam->SetLocalEulerAngles({35, 0, 0});
    cam->AddComponent<Camera>();

    Node* hud = scene.CreateNode("HUD");
    hud->AddComponent<Canvas>();
    for (int p = 0; p < 12; ++p) {
        Node* panel =
            Widget(scene, hud, "Panel",
                   {static_cast<float>(p % 4) * 300 - 450, static_cast<float>(p / 4) * 220 - 220},
                   {280, 200});
        panel->AddComponent<Image>()->SetCornerRadius(12);
        for (int b = 0; b < 10; ++b) {
            Node* button =
                Widget(scene, panel, "Button", {0, static_cast<float>(b) * 18 - 80}, {240, 16});
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            Node* label = scene.CreateNode("Label", button);
            label->AddComponent<Text>()->SetText("Upgrade <color=green>" + std::to_string(b) +
                                                 "</color>");
        }
    }
    for (int i = 0; i < 60; ++i) {
        Node* counter = scene.CreateNode("Counter");
        counter->SetPosition(
            {static_cast<float>(i % 10) * 3 - 15, 2, static_cast<float>(i / 10) * 3});
        counter->AddComponent<Canvas>()->SetMode(CanvasMode::WorldSpace);
        counter->AddComponent<UiRect>()->SetSizeDelta({160, 60});
        counter->AddComponent<Image>();
        scene.CreateNode("Count", counter)->AddComponent<Text>()->SetText("12/15");
    }
}

void BM_UiFrameWithAFullHud(benchmark::State& state) {
    Engine engine;
    BuildHud(engine);
    UiSystem& ui = UiSystem::Current();
    MeasuringPainter painter;
    std::size_t elements = 0;
    for (auto _ : state) {
        const UiFrame frame = ui.BuildFrame({1280, 720});
        benchmark::DoNotOptimize(HitTest(frame, {640, 360}));
        PaintUi(frame, painter);
        elements = frame.elements.size();
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiFrameWithAFullHud)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// Rendering as an engine service: at the end of every frame it draws the scenes and the UI
// into the window and presents it (the scenes not under a UI that hides them all); nothing while
// the window is minimised, and nothing in an offscreen window, which nobody sees: that one is drawn
// only when captured. It only reads the scenes, so a run behaves the same with or without it. An
// offscreen window that reports its frame times is drawn every frame as well, each frame waited out
// to the end of the GPU's work. Windowed and offscreen runs add it; headless runs never do.

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/rgba_image.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_overlay.h"
#include "engine/runtime/service.h"

namespace engine {

class RenderService final : public Service {
public:
    // Null with the reason when the renderer cannot start on the window's context.
    static std::unique_ptr<RenderService> Create(Window& window, std::string& error,
                                                 RenderSettings settings = {});
    // UI images find their textures through this renderer while it exists.
    ~RenderService() override;

    int Order() const override { return 1000; }  // after every other service's end of frame
    void EndFrame() override;

    // Draws the current state of the scenes and UI into the window, without presenting it.
    void Draw();
    // Draws and reads the picture back, top row first.
    RgbaImage Capture();
    // Draws offscreen windows every frame too (for frame reports).
    void SetDrawsOffscreen(bool draws) { drawsOffscreen_ = draws; }
    SceneRenderer& Renderer() { return *scene_; }
    Window& GetWindow() { return window_; }

private:
    RenderService(Window& window, std::unique_ptr<SceneRenderer> scene,
                  std::unique_ptr<UiOverlay> ui);

    Window& window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiOverlay> ui_;
    bool drawsOffscreen_ = false;
};

}  // namespace engine

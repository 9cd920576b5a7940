/*
 * Runs a frame's drawing in a fixed order: the UI is built first, and if that yields a cover
 * colour the window is just cleared to it, otherwise the scenes are rendered; the UI then goes on
 * top. EndFrame wraps this with presenting, or with a wait for the GPU when offscreen. Capture
 * draws afresh and reads back without presenting.
 */
#include "engine/render/render_service.h"

#include "engine/runtime/application.h"
#include "engine/ui/ui_draw.h"

namespace engine {

std::unique_ptr<RenderService> RenderService::Create(Window& window, std::string& error,
                                                     RenderSettings settings) {
    std::unique_ptr<SceneRenderer> scene = SceneRenderer::Create(window.Api(), error, settings);
    if (!scene) return nullptr;
    std::unique_ptr<UiOverlay> ui = UiOverlay::Create(window, error);
    if (!ui) return nullptr;
    return std::unique_ptr<RenderService>(
        new RenderService(window, std::move(scene), std::move(ui)));
}

RenderService::RenderService(Window& window, std::unique_ptr<SceneRenderer> scene,
                             std::unique_ptr<UiOverlay> ui)
    : window_(window), scene_(std::move(scene)), ui_(std::move(ui)) {
    SetTextureHandleProvider(
        [this](const Texture& texture) { return scene_->TextureHandle(texture); });
}

RenderService::~RenderService() {
    // The provider's lambda holds `this`, so it is dropped here, before the members are destroyed
    // and scene_ is gone.
    SetTextureHandleProvider({});
}

void RenderService::Draw() {
    const int width = window_.DrawableWidth(), height = window_.DrawableHeight();
    if (const std::optional<Color> cover = ui_->Build(width, height))
        scene_->Clear(width, height, *cover);
    else
        scene_->Render(width, height);
    ui_->Draw();
}

void RenderService::EndFrame() {
    if (window_.IsMinimised()) return;
    if (window_.IsOffscreen()) {
        if (!drawsOffscreen_) return;
        Draw();
        SceneRenderer::Finish();
        return;
    }
    // Applied each frame, ahead of Present, so a changed setting takes effect without recreating
    // the window.
    window_.SetVSync(Application::VSync());
    Draw();
    window_.Present();
}

RgbaImage RenderService::Capture() {
    Draw();
    return SceneRenderer::ReadPixels(window_.DrawableWidth(), window_.DrawableHeight());
}

}  // namespace engine

#include "app/presentation.h"

#include <stdlib.h>

#include <algorithm>

#include "engine/input/sdl_input.h"
#include "engine/render/render_service.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// A stalled window (dragged, debugger) resumes with one ordinary frame, not a leap.
constexpr float kLongestFrame = 0.1f;
// Nothing is drawn while minimised; the game runs on at an idle pace.
constexpr int kMinimisedFps = 30;

}  // namespace

std::unique_ptr<Presentation> Presentation::Open(const RunOptions& options, std::string& error) {
    engine::WindowOptions windowOptions;
    windowOptions.offscreen = !options.screenshotFile.empty();
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // Nobody hears an offscreen run, and machines without a display seldom have a sound card:
    // its sound goes to SDL's silent driver unless the environment names another.
    if (windowOptions.offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        error = (windowOptions.offscreen ? "cannot render offscreen: " : "cannot open a window: ") +
                error;
        if (!windowOptions.offscreen)
            error += " (run with --headless, or with --screenshot FILE to render offscreen)";
        return nullptr;
    }
    return std::unique_ptr<Presentation>(new Presentation(std::move(window)));
}

Presentation::Presentation(std::unique_ptr<engine::Window> window)
    : window_(std::move(window)),
      inputHook_(engine::FrameHooks::AddPlatformEventHook(engine::sdl::HandleEvent)) {}

Presentation::~Presentation() {
    engine::FrameHooks::Remove(inputHook_);
}

std::string Presentation::Attach(engine::Engine& engine) {
    std::string error;
    std::unique_ptr<engine::RenderService> renderer =
        engine::RenderService::Create(*window_, error);
    if (!renderer) return "the renderer did not start: " + error;
    // The render service draws the UI itself: its fonts, canvases and image textures.
    renderer_ = renderer.get();
    engine.AddService(typeid(engine::RenderService), std::move(renderer));
    lastFrame_ = engine::FramePacer::Clock::now();
    return {};
}

float Presentation::BeginFrame() {
    window_->PumpEvents();
    if (window_->IsOffscreen()) return kFixedFrame;
    const auto now = engine::FramePacer::Clock::now();
    const float delta = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(delta, 0.0f, kLongestFrame);
}

void Presentation::EndFrame() {
    if (window_->IsOffscreen()) return;
    const int target = window_->IsMinimised()
                           ? kMinimisedFps
                           : engine::FramePacer::EffectiveTarget(
                                 engine::Application::TargetFrameRate(),
                                 engine::Application::VSync(), window_->RefreshRate());
    pacer_.Pace(target);
}

std::string Presentation::WriteScreenshot(const std::string& path) {
    if (!renderer_) return "no renderer to take the screenshot '" + path + "' with";
    return engine::WritePng(renderer_->Capture(), path);
}

}  // namespace app

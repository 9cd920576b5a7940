#include "app/presentation.h"

#include <stdlib.h>

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>

#include "engine/base/log.h"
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
// Frames of a run at 60 fps, with room to spare, for the frame report.
constexpr double kReportedFramesPerSecond = 70;
#ifdef NDEBUG
constexpr bool kShowsFrameRate = false;
#else
constexpr bool kShowsFrameRate = true;
#endif

}  // namespace

std::unique_ptr<Presentation> Presentation::Open(const RunOptions& options, std::string& error) {
    engine::WindowOptions windowOptions;
    // Frames timed on a machine with no display (a build server) are timed offscreen.
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    windowOptions.offscreen = options.offscreen || !options.screenshotFile.empty() ||
                              (!options.frameReportFile.empty() && noDisplay);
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
    return std::unique_ptr<Presentation>(new Presentation(std::move(window), options));
}

Presentation::Presentation(std::unique_ptr<engine::Window> window, const RunOptions& options)
    : window_(std::move(window)),
      inputHook_(engine::FrameHooks::AddPlatformEventHook(engine::sdl::HandleEvent)),
      renderSettings_{
          .antiAliasing = engine::EnumFromName<engine::AntiAliasing>(options.antiAliasing)
                              .value_or(engine::AntiAliasing::Auto),
          .renderScale = options.renderScale,
          .shadows = engine::EnumFromName<engine::ShadowQuality>(options.shadows)
                         .value_or(engine::ShadowQuality::Auto)} {
    if (!options.frameReportFile.empty())
        frameReport_.emplace(
            static_cast<std::size_t>(options.seconds.value_or(60) * kReportedFramesPerSecond));
    // Offscreen, only when the frames are timed anyway: screenshots stay as players see them.
    if (kShowsFrameRate && (!window_->IsOffscreen() || frameReport_))
        frameRateHook_ = engine::FrameHooks::AddUiDrawHook(
            [this](ImDrawList& list, engine::Vec2) { DrawFrameRate(list); });
}

Presentation::~Presentation() {
    engine::FrameHooks::Remove(frameRateHook_);
    engine::FrameHooks::Remove(inputHook_);
}

std::string Presentation::Attach(engine::Engine& engine) {
    std::string error;
    std::unique_ptr<engine::RenderService> renderer =
        engine::RenderService::Create(*window_, error, renderSettings_);
    if (!renderer) return "the renderer did not start: " + error;
    renderer->SetDrawsOffscreen(frameReport_.has_value());
    // The render service draws the UI itself: its fonts, canvases and image textures.
    renderer_ = renderer.get();
    engine.AddService(typeid(engine::RenderService), std::move(renderer));
    lastFrame_ = engine::FramePacer::Clock::now();
    return {};
}

float Presentation::BeginFrame() {
    frameStart_ = engine::FramePacer::Clock::now();
    window_->PumpEvents();
    if (window_->IsOffscreen()) return kFixedFrame;
    const auto now = engine::FramePacer::Clock::now();
    const float delta = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    return std::clamp(delta, 0.0f, kLongestFrame);
}

void Presentation::EndFrame() {
    const double ms =
        std::chrono::duration<double, std::milli>(engine::FramePacer::Clock::now() - frameStart_)
            .count();
    if (frameReport_) frameReport_->Record(ms);
    // About half a second of frames in the shown figure: readable, yet quick to follow a change.
    smoothedFrameMs_ =
        smoothedFrameMs_ > 0 ? smoothedFrameMs_ + (ms - smoothedFrameMs_) * 0.03 : ms;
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

std::string Presentation::WriteFrameReport(const std::string& path) const {
    if (!frameReport_) return {};
    engine::log::Info("frame report: {} frames, median {:.2f} ms", frameReport_->Frames(),
                      frameReport_->Median());
    return frameReport_->Write(path);
}

void Presentation::DrawFrameRate(ImDrawList& list) const {
    if (smoothedFrameMs_ <= 0) return;
    char text[48];
    const auto written = fmt::format_to_n(text, sizeof text - 1, "{:.0f} fps  {:.1f} ms",
                                          1000.0 / smoothedFrameMs_, smoothedFrameMs_);
    *written.out = '\0';
    constexpr float kSize = 18;  // pixels: small, whatever the UI's font size
    ImFont* font = ImGui::GetFont();
    const ImVec2 extent = font->CalcTextSizeA(kSize, 1e9f, 0, text);
    list.AddRectFilled({4, 4}, {12 + extent.x, 10 + extent.y}, IM_COL32(0, 0, 0, 140), 4);
    list.AddText(font, kSize, {8, 7}, IM_COL32(255, 255, 255, 255), text);
}

}  // namespace app

#pragma once
// The visible side of a window or offscreen run: the window, its events for the input, the
// renderer, frame pacing, the screenshot and the frame report. Headless runs have none of it.
// Debug builds show the frame rate in a corner of a desktop window (offscreen, with a frame
// report only).

#include <memory>
#include <optional>
#include <string>

#include "app/frame_report.h"
#include "app/run_options.h"
#include "engine/platform/frame_hooks.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"
#include "engine/render/scene_renderer.h"

namespace engine {
class Engine;
class RenderService;
}  // namespace engine

namespace app {

class Presentation {
public:
    // Opens the desktop window, or the offscreen one (--offscreen, or a screenshot asked for).
    static std::unique_ptr<Presentation> Open(const RunOptions& options, std::string& error);

    // Adds the renderer to the engine; the engine must not outlive this presentation.
    std::string Attach(engine::Engine& engine);
    // Polls window events; returns the real time this frame covers. Offscreen runs step a fixed
    // 1/60 s, as headless runs do, so they play out exactly the same.
    float BeginFrame();
    // Records the frame's time and waits out the rest of the frame at the target frame rate
    // (window runs only).
    void EndFrame();
    // Draws the final state and writes it as a PNG; returns an error, empty on success.
    std::string WriteScreenshot(const std::string& path);
    // Writes the time of every frame drawn (--frame-report); returns an error, empty on success.
    std::string WriteFrameReport(const std::string& path) const;

    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

private:
    Presentation(std::unique_ptr<engine::Window> window, const RunOptions& options);
    void DrawFrameRate(ImDrawList& list) const;

    std::unique_ptr<engine::Window> window_;
    engine::HookId inputHook_ = engine::HookId::None;
    engine::HookId frameRateHook_ = engine::HookId::None;
    engine::RenderSettings renderSettings_;
    std::optional<FrameReport> frameReport_;
    engine::FramePacer::Clock::time_point frameStart_{};
    double smoothedFrameMs_ = 0;
    engine::RenderService* renderer_ = nullptr;
    engine::FramePacer pacer_;
    engine::FramePacer::Clock::time_point lastFrame_{};
};

}  // namespace app

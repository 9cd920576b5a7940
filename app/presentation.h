#pragma once
// The visible side of a window or offscreen run: the window, its events for the input, the
// renderer, frame pacing and the screenshot. Headless runs have none of it.

#include <memory>
#include <string>

#include "app/run_options.h"
#include "engine/platform/frame_hooks.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"

namespace engine {
class Engine;
class RenderService;
}  // namespace engine

namespace app {

class Presentation {
public:
    // Opens the desktop window, or the offscreen one when a screenshot is asked for.
    static std::unique_ptr<Presentation> Open(const RunOptions& options, std::string& error);

    // Adds the renderer to the engine; the engine must not outlive this presentation.
    std::string Attach(engine::Engine& engine);
    // Polls window events; returns the real time this frame covers. Offscreen runs step a fixed
    // 1/60 s, as headless runs do, so they play out exactly the same.
    float BeginFrame();
    // Waits out the rest of the frame at the target frame rate (window runs only).
    void EndFrame();
    // Draws the final state and writes it as a PNG; returns an error, empty on success.
    std::string WriteScreenshot(const std::string& path);

    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

private:
    explicit Presentation(std::unique_ptr<engine::Window> window);

    std::unique_ptr<engine::Window> window_;
    engine::HookId inputHook_ = engine::HookId::None;
    engine::RenderService* renderer_ = nullptr;
    engine::FramePacer pacer_;
    engine::FramePacer::Clock::time_point lastFrame_{};
};

}  // namespace app

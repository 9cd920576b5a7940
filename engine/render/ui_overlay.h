#pragma once
// The Dear ImGui layer drawn over the 3D scene: owns the ImGui context and its SDL2 and
// OpenGL 3 backends, gives the atlas the UI toolkit's fonts and runs the font-setup hooks
// before it is built, and every frame draws the engine's canvases (engine/ui/ui_draw.h), then
// the UI draw hooks, into a full-screen draw list in pixels (engine/platform/frame_hooks.h).
// ImGui only draws here: the UI takes its input from engine::Input, so no event is fed to ImGui
// (its input queue would grow on frames that draw no UI).

#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine {

class UiOverlay {
public:
    // Null with the reason when the ImGui backends cannot start on this window.
    static std::unique_ptr<UiOverlay> Create(Window& window, std::string& error);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    // Draws the canvases and runs the UI draw hooks; nothing without either.
    void Render(int width, int height);

private:
    UiOverlay() = default;
    bool fontsBuilt_ = false;
};

}  // namespace engine

#pragma once
// The Dear ImGui layer drawn over the 3D scene: owns the ImGui context and its SDL2 and
// OpenGL 3 backends, runs the font-setup hooks before the font atlas is built, and every frame
// hands the UI draw hooks a full-screen draw list in pixels (see engine/platform/frame_hooks.h).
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

    // Runs the UI draw hooks and draws what they made; nothing when no hook is registered.
    void Render(int width, int height);

private:
    UiOverlay() = default;
    bool fontsBuilt_ = false;
};

}  // namespace engine

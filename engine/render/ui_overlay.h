#pragma once
// The Dear ImGui layer drawn over the 3D scene: owns the ImGui context and its SDL2 and
// OpenGL 3 backends, runs the font-setup hooks before the font atlas is built, and every frame
// hands the UI draw hooks a full-screen draw list in pixels (see engine/platform/frame_hooks.h).
// Polled window events reach ImGui's own input state too.

#include <memory>
#include <string>

#include "engine/platform/frame_hooks.h"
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
    HookId eventHook_ = HookId::None;
    bool fontsBuilt_ = false;
};

}  // namespace engine

#pragma once
// The Dear ImGui layer drawn over the 3D scene: owns the ImGui context and its SDL2 and
// OpenGL 3 backends, gives the atlas the UI toolkit's fonts and runs the font-setup hooks
// before it is built, and every frame draws the engine's canvases (engine/ui/ui_draw.h), then
// the UI draw hooks, into a full-screen draw list in pixels (engine/platform/frame_hooks.h).
// A frame's lists are built before the scene is drawn, so that a screen the UI hides entirely
// is not drawn at all (ui_cover.h).
// ImGui only draws here: the UI takes its input from engine::Input, so no event is fed to ImGui
// (its input queue would grow on frames that draw no UI).

#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/platform/window.h"

namespace engine {

class UiOverlay {
public:
    // Null with the reason when the ImGui backends cannot start on this window.
    static std::unique_ptr<UiOverlay> Create(Window& window, std::string& error);
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    // Builds this frame's draw lists from the canvases and the UI draw hooks; nothing without
    // either. Returns the colour of an opaque rectangle over the whole screen, when the lists
    // have one: what was drawn before it is dropped, the scene is hidden, and the window needs
    // only a clear in that colour before Draw.
    std::optional<Color> Build(int width, int height);
    // Draws what Build made into the window's framebuffer.
    void Draw();

private:
    UiOverlay() = default;
    bool fontsBuilt_ = false;
    bool built_ = false;
};

}  // namespace engine

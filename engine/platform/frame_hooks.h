#pragma once
// Where the UI toolkit and the input backends plug into a rendered, windowed frame, without
// SDL or Dear ImGui types in game-facing headers. Headless runs never call any hook.
//
//   Platform events: every SDL_Event the window polls, as SDL made it (`const SDL_Event*`):
//     mouse positions are in window coordinates, which high-density displays scale to pixels
//     (engine::Screen is the drawable size in pixels).
//   Font setup: called with the ImFontAtlas once before the atlas is built (a hook added later
//     runs at the next frame and the atlas is rebuilt).
//   UI draw: called every rendered frame after the 3D scene and the engine's canvases, with a
//     full-screen Dear ImGui draw list in pixels from the top-left corner (the coordinates of
//     Camera::WorldToScreenPoint): overlays beyond the UI toolkit.
// Hooks run in the order they were added.

#include <cstdint>
#include <functional>

#include "engine/base/math.h"

struct ImDrawList;
struct ImFontAtlas;

namespace engine {

using PlatformEventHook = std::function<void(const void* sdlEvent)>;
using FontSetupHook = std::function<void(ImFontAtlas& fonts)>;
using UiDrawHook = std::function<void(ImDrawList& drawList, Vec2 screenSize)>;

// Names one added hook, for its removal.
enum class HookId : std::uint64_t { None = 0 };

class FrameHooks {
public:
    static HookId AddPlatformEventHook(PlatformEventHook hook);
    static HookId AddFontSetupHook(FontSetupHook hook);
    static HookId AddUiDrawHook(UiDrawHook hook);
    // Removing an unknown or already removed hook does nothing.
    static void Remove(HookId id);

    // Backend side.
    static void DispatchPlatformEvent(const void* sdlEvent);
    static void DrawUi(ImDrawList& drawList, Vec2 screenSize);
    static bool HasUiDrawHooks();
    // Runs the font hooks not yet run; returns whether any ran (the atlas must be rebuilt).
    static bool RunPendingFontSetup(ImFontAtlas& fonts);
    // A new font atlas (a new UI context) needs every font hook again.
    static void MarkFontsUnset();
};

}  // namespace engine

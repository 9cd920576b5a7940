#pragma once
// Pop-ups, rewarded videos and the start-up screens lay an opaque rectangle over the whole
// screen. Everything drawn before it is hidden, the world included: on a software rasteriser,
// which pays for every pixel a shader runs on, drawing the world under such a screen costs more
// than the rest of the frame. This finds that rectangle in a frame's Dear ImGui draw data.

#include <imgui.h>

#include <optional>

namespace engine {

// Where the plain colour of UI rectangles is read: a white texel of the font atlas.
struct WhiteTexel {
    ImTextureID texture = nullptr;
    ImVec2 uv;
};

// The colour of the last opaque rectangle in `data` that covers the whole `screen` (from the
// origin) unclipped, with the plain colour of `white`; nullopt when none does. Drawing before
// it, the rectangle included, is dropped from `data`: a clear in its colour, then what is left,
// gives the same picture. A rectangle after a draw callback does not count.
std::optional<ImU32> DropCoveredDrawing(ImDrawData& data, ImVec2 screen, const WhiteTexel& white);

}  // namespace engine

#pragma once
// Drawing the UI through Dear ImGui: the renderer calls DrawUi every rendered frame with a
// full-screen draw list in pixels, after adding the UI fonts (ui_fonts.h) to its atlas.
// Images need the renderer's handle for an engine texture (its GL texture as an ImTextureID);
// until one is given, images draw as their plain colour.

#include <functional>

#include "engine/base/math.h"

struct ImDrawList;

namespace engine {

class Texture;

// Draws the current engine's canvases.
void DrawUi(ImDrawList& list, Vec2 screen);

// How the renderer names a texture to Dear ImGui; null when it cannot.
using TextureHandleProvider = std::function<void*(const Texture&)>;
void SetTextureHandleProvider(TextureHandleProvider provider);

}  // namespace engine

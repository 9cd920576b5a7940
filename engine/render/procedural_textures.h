#pragma once
// The textures the game ships, made by code so that no borrowed art is needed: "wood_planks",
// "bricks", "stripes", "dots", "ground", "grass" and the conveyor "belt" (it scrolls along u).
// Every one tiles seamlessly and has the same pixels on every run; none draws from the game's
// random numbers. The texture table registers them before any scene can ask (headless too).

#include <vector>

#include "engine/render/texture.h"

namespace engine {

std::vector<TextureRef> MakeProceduralTextures();

}  // namespace engine

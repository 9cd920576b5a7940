#pragma once
// The textures the game ships, made by code so that no borrowed art is needed: "wood_planks",
// "bricks", "stripes", "dots", "stone_blocks", "ground", "grass", the conveyor "belt" (it scrolls
// along u), "soft_circle", the default look of particles, and the icon "house_icon".
// Every one tiles seamlessly (the icon has a clear margin) and has the same pixels on every run;
// none draws from the game's random numbers. The texture table registers them before any scene can
// ask (headless too); each is painted when its pixels are first read.

#include <vector>

#include "engine/render/texture.h"

namespace engine {

std::vector<TextureRef> MakeProceduralTextures();

}  // namespace engine

#pragma once
// The textures the game ships, made by code so that no borrowed art is needed: "wood_planks",
// "bricks", "stripes", "dots", "ground", "grass", the conveyor "belt" (it scrolls along u) and
// "soft_circle", the default look of particles.
// Every one tiles seamlessly and has the same pixels on every run; none draws from the game's
// random numbers. The texture table registers them before any scene can ask (headless too); each
// is painted when its pixels are first read.

#include <vector>

#include "engine/render/texture.h"

namespace engine {

std::vector<TextureRef> MakeProceduralTextures();

}  // namespace engine

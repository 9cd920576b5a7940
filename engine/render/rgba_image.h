#pragma once
// An RGBA8 picture in CPU memory, top row first: what a rendered frame reads back as, and what
// --screenshot writes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner, clamped to the picture.
    Color Pixel(int x, int y) const;
};

// Writes a PNG file; returns an error naming the file, empty on success.
std::string WritePng(const RgbaImage& image, const std::string& path);

}  // namespace engine

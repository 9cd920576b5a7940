#pragma once
// Textures as RGBA8 pixels in CPU memory, registered by name. The renderer uploads them when it
// exists. A texture may be painted by code when its pixels are first read, so that runs that
// draw nothing (headless) never pay for making them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// Owned through TextureRef; the renderer finds a texture's GPU copy from a plain reference.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Fills the pixels (width × height × 4 bytes, each 255 to begin with).
    using Painter = std::function<void(std::vector<std::uint8_t>& rgba)>;

    Texture(std::string name, int width, int height);
    // Painted when its pixels are first read.
    Texture(std::string name, int width, int height, Painter painter);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    const std::vector<std::uint8_t>& Pixels() const {
        Paint();
        return pixels_;
    }
    std::vector<std::uint8_t>& MutablePixels() {
        Paint();
        ++version_;
        return pixels_;
    }
    // Rises on every change, so the renderer knows when to upload again.
    std::uint64_t Version() const { return version_; }

private:
    void Paint() const;

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;  // set until the pixels are painted
    std::uint64_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture>;

// The process-wide texture table that scene files refer to by name.
void RegisterTexture(TextureRef texture);
TextureRef FindTexture(std::string_view name);
std::vector<std::string> TextureNames();

}  // namespace engine

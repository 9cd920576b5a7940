/*
 * Keeps RGBA8 pixels row by row, four bytes each, and a process-wide table of shared textures by
 * name. Pixels are either filled with 255 at construction or made by a painter that Paint runs
 * once, on the first access. Code that touches the pixels calls Paint first; until then a painted
 * texture has an empty buffer, though its size, name and version can be read.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <map>

#include "engine/render/procedural_textures.h"

namespace engine {
namespace {
// The procedural textures are in the table before anything can look a name up.
std::map<std::string, TextureRef, std::less<>>& Table() {
    static std::map<std::string, TextureRef, std::less<>> table = [] {
        std::map<std::string, TextureRef, std::less<>> builtIn;
        for (TextureRef& texture : MakeProceduralTextures()) {
            const std::string name = texture->Name();
            builtIn[name] = std::move(texture);
        }
        return builtIn;
    }();
    return table;
}
std::uint8_t ToByte(float v) {
    // The clamp comes first because converting an out-of-range float to a byte is undefined.
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

Texture::Texture(std::string name, int width, int height, Painter painter)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      painter_(std::move(painter)) {}

void Texture::Paint() const {
    if (!painter_) return;
    // Taken out before it runs, so a read of this texture from inside the painter does not start
    // it again.
    const Painter painter = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
    painter(pixels_);
}

void Texture::SetPixel(int x, int y, Color c) {
    // A write outside is dropped before it can paint or raise the version; GetPixel clamps to the
    // nearest edge instead.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Paint();
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)) *
                   4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    Paint();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)) *
                   4;
    return Color::FromRgba8(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

// The texture must not be null. One already under this name is replaced in the table, while
// holders of the old TextureRef keep it alive.
void RegisterTexture(TextureRef texture) {
    const std::string name = texture->Name();
    Table()[name] = std::move(texture);
}

TextureRef FindTexture(std::string_view name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> TextureNames() {
    std::vector<std::string> names;
    for (const auto& [name, texture] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine

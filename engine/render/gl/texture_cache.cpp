#include "engine/render/gl/texture_cache.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const TextureRef& texture) {
    if (!texture) return white_;
    Entry& entry = entries_[texture.get()];
    // A texture freed and another made at the same address is a new texture.
    if (entry.source.lock() != texture) {
        entry.source = texture;
        entry.version = 0;
    }
    if (entry.version != texture->Version()) Upload(*texture, entry);
    return entry.handle;
}

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    if (!entry.handle) glGenTextures(1, &entry.handle);
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    // Engine pixels start at the top row; texture coordinates start at the bottom.
    const auto rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    std::vector<std::uint8_t> flipped(pixels.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(texture.Height()); ++row)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    flipped.end() - static_cast<std::ptrdiff_t>((row + 1) * rowBytes));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (entry.width == texture.Width() && entry.height == texture.Height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, flipped.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, texture.Width(), texture.Height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.version = texture.Version();
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.handle);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl

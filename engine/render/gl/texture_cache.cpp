/*
 * Maps each engine texture to a GL texture and uploads pixels only when the recorded version
 * differs. Get is the way in: it finds or makes the entry, checks that it still belongs to the
 * same texture and calls Upload if it is out of date. Entries hold weak references, so the cache
 * keeps no texture alive, and Collect has to be called to free the GL side of dead ones.
 */
#include "engine/render/gl/texture_cache.h"

#include <epoxy/gl.h>

namespace engine::gl {

// White is neutral when a shader multiplies texel and colour, so untextured surfaces need no
// shader of their own.
TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const TextureRef& texture) {
    if (!texture) return white_;
    // The first lookup inserts an entry with handle 0 and version 0, which stands for nothing
    // uploaded yet.
    Entry& entry = entries_[texture.get()];
    // A texture freed and another made at the same address is a new texture.
    if (entry.source.lock() != texture) {
        // The old handle and size stay in the entry, so the new texture takes over the GL object
        // instead of leaking it.
        entry.source = texture;
        entry.version = 0;
    }
    if (entry.version != texture->Version()) Upload(*texture, entry);
    return entry.handle;
}

// Leaves the texture bound on the active unit, whereas a Get that finds a current copy changes no
// binding.
void TextureCache::Upload(const Texture& texture, Entry& entry) {
    if (!entry.handle) glGenTextures(1, &entry.handle);
    glBindTexture(GL_TEXTURE_2D, entry.handle);
    // The top row goes first: texture coordinate (0, 0) is the top-left pixel, for the scene
    // and for the UI alike. The pixels stay as written (sRGB); shaders convert them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t* pixels = texture.Pixels().data();
    // Storage of the right size is overwritten in place; a new entry has size 0 by 0 and so gets
    // its storage allocated below.
    if (entry.width == texture.Width() && entry.height == texture.Height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    // Has to follow the pixel upload: the minifying filter reads the smaller levels, which would
    // otherwise show the old image.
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
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl

#pragma once
// GPU copies of engine textures: uploaded on first use and again whenever a texture's version
// changes; dropped once nothing holds the texture any more. Filtering is trilinear: anisotropic
// filtering costs software rasterisers (llvmpipe) several times the whole frame.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`, current with its pixels; a white texel for null.
    unsigned Get(const TextureRef& texture);
    // Deletes the copies of textures that no longer exist.
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        unsigned handle = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace engine::gl

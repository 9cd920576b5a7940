#pragma once
// A graphic's texture, named in scene files and looked up in the texture table when first
// drawn (textures are made at start, possibly after the scene is read). A name that is not in
// the table is reported once and the graphic draws as a plain colour.

#include <string>

#include "engine/render/texture.h"

namespace engine {

class Component;

class TextureLookup {
public:
    // The texture for `name` (empty: none); `owner` names the graphic in the report.
    const Texture* Resolve(const std::string& name, const Component& owner);
    // A texture made at run time that need not be in the table.
    void Assign(TextureRef texture);

private:
    TextureRef texture_;
    std::string name_;
    bool reported_ = false;
};

}  // namespace engine

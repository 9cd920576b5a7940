/*
 * Keeps the last texture found, so drawing again with the same name skips the table, while a
 * missing texture is looked up on each call.
 */
#include "engine/ui/texture_lookup.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

const Texture* TextureLookup::Resolve(const std::string& name, const Component& owner) {
    if (name.empty()) return nullptr;
    if (texture_ && name_ == name) return texture_.get();
    if (name_ != name) reported_ = false;
    name_ = name;
    texture_ = FindTexture(name);
    if (!texture_ && !reported_) {
        reported_ = true;
        log::Error("UI: {} on '{}' names the texture '{}', which does not exist", owner.TypeName(),
                   owner.GetNode().Path(), name);
    }
    return texture_.get();
}

void TextureLookup::Assign(TextureRef texture) {
    // With the texture's own name stored, Resolve returns it for that name without asking the
    // table.
    name_ = texture ? texture->Name() : std::string();
    texture_ = std::move(texture);
    reported_ = false;
}

}  // namespace engine

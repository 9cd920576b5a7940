/*
 * Stores a material's properties in a small list searched by name. Setters go through FindOrAdd
 * and create what is missing, while getters go through Find and never add anything. One property
 * has a slot for each kind of value, so a texture, its offset and its scale live under the same
 * name.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material() {
    SetColor(material_props::kBaseColor, Color::White());
    SetFloat(material_props::kHideY, material_props::kNoHide);
}

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// The reference is good only until the next property is added, since growing the vector moves its
// elements. The const_cast is sound because this method is itself non-const.
Material::Property& Material::FindOrAdd(std::string_view name) {
    if (const Property* found = Find(name)) return const_cast<Property&>(*found);
    Property p;
    p.name = std::string(name);
    properties_.push_back(std::move(p));
    return properties_.back();
}

void Material::SetFloat(std::string_view name, float value) {
    FindOrAdd(name).number = value;
}
float Material::GetFloat(std::string_view name, float fallback) const {
    const Property* p = Find(name);
    // The fallback covers a missing name, not a missing kind: after SetTexture on "_BaseMap",
    // GetFloat("_BaseMap", 5) gives 0, the untouched number.
    return p ? p->number : fallback;
}
void Material::SetColor(std::string_view name, Color value) {
    FindOrAdd(name).color = value;
}
Color Material::GetColor(std::string_view name, Color fallback) const {
    const Property* p = Find(name);
    return p ? p->color : fallback;
}
void Material::SetTexture(std::string_view name, TextureRef texture) {
    FindOrAdd(name).texture = std::move(texture);
}
TextureRef Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p ? p->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    FindOrAdd(name).offset = offset;
}
Vec2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = Find(name);
    return p ? p->offset : Vec2{};
}
void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    FindOrAdd(name).scale = scale;
}
Vec2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = Find(name);
    // The same default a new Property has, so an unset scale leaves texture coordinates unchanged.
    return p ? p->scale : Vec2{1, 1};
}

}  // namespace engine

#pragma once
// A material: a shader name and named properties (floats, colours, textures with offsets) set
// at run time. The standard shader reads "_BaseColor" (its alpha fades the object), "_BaseMap"
// and "_HideY" (the object is drawn only below that world height: how buildings rise).

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

namespace material_props {
inline constexpr std::string_view kBaseColor = "_BaseColor";
inline constexpr std::string_view kBaseMap = "_BaseMap";
inline constexpr std::string_view kHideY = "_HideY";
inline constexpr float kNoHide = 1e9f;
}  // namespace material_props

// Shader names the renderer knows; any other name draws as "Standard".
namespace material_shaders {
inline constexpr std::string_view kStandard = "Standard";  // sun, sky light and shadows
inline constexpr std::string_view kUnlit = "Unlit";        // the colour and texture as they are
}  // namespace material_shaders

class Material {
public:
    Material();

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetTexture(std::string_view name, TextureRef texture);
    TextureRef GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;

    // Shorthands for the standard shader.
    Color BaseColor() const { return GetColor(material_props::kBaseColor); }
    void SetBaseColor(Color c) { SetColor(material_props::kBaseColor, c); }
    bool IsTransparent() const { return BaseColor().a < 0.999f; }

private:
    struct Property {
        std::string name;
        float number = 0;
        Color color{};
        TextureRef texture;
        Vec2 offset{};
        Vec2 scale{1, 1};
    };
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(std::string_view name);

    std::string shader_ = "Standard";
    std::vector<Property> properties_;
};

}  // namespace engine

/*
 * Sets up a sprite's material from its reflected fields when the component is created.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::OnCreate() {
    material_.SetShader(std::string(_lit ? material_shaders::kStandard : material_shaders::kUnlit));
    material_.SetBaseColor(_color);
    // Shader and colour are already set, so a sprite with no texture name, or an unknown one,
    // still has a usable material.
    if (_sprite.empty()) return;
    TextureRef texture = FindTexture(_sprite);
    if (!texture)
        log::Warn("'{}': no sprite texture named '{}'; drawing with the colour only",
                  GetNode().Path(), _sprite);
    SetSprite(std::move(texture));
}

}  // namespace engine

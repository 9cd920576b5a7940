/*
 * Draws a window of a texture tinted by the graphic's color, or a plain filled rectangle when the
 * lookup yields no texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage)

void RawImage::SetTexture(TextureRef texture) {
    // Takes the name first, because the next line moves the reference away.
    _texture = texture ? texture->Name() : std::string();
    lookup_.Assign(std::move(texture));
}

void RawImage::Draw(UiPainter& painter, const GraphicDraw& draw) {
    const Color color = Multiply(_color, draw.tint);
    if (color.a <= 0) return;
    if (const Texture* texture = lookup_.Resolve(_texture, *this))
        painter.DrawImage(draw.rect, *texture, _uvOffset, _uvOffset + _uvSize, color, 0);
    else
        painter.FillRect(draw.rect, color, 0);
}

}  // namespace engine

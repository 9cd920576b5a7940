#pragma once
// A texture shown whole or through a window of its coordinates (swatches, previews); unlike an
// image it has no fill and is usually given a texture made at run time.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/texture_lookup.h"

namespace engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    template <class F>
    static void Reflect(F& f) {
        Graphic::Reflect(f);
        f.Add("_texture", &RawImage::_texture);
        f.Add("_uvOffset", &RawImage::_uvOffset, Vec2{0, 0});
        f.Add("_uvSize", &RawImage::_uvSize, Vec2{1, 1});
    }

    const std::string& TextureName() const { return _texture; }
    void SetTexture(std::string textureName) { _texture = std::move(textureName); }
    void SetTexture(TextureRef texture);
    void SetUvRect(Vec2 offset, Vec2 size) {
        _uvOffset = offset;
        _uvSize = size;
    }

    void Draw(UiPainter& painter, const GraphicDraw& draw) override;

private:
    std::string _texture;
    Vec2 _uvOffset;
    Vec2 _uvSize;
    TextureLookup lookup_;
};

}  // namespace engine

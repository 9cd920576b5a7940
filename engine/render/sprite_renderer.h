#pragma once
// A flat textured sprite: a quad of `_size` in its node's x/y plane, facing the node's -z (the
// way a quad faces a camera looking along +z). With `_faceCamera` it turns to face the main
// camera every frame (a billboard). Unlit unless `_lit`; "_BaseColor" alpha fades it.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_sprite", &SpriteRenderer::_sprite);
        f.Add("_color", &SpriteRenderer::_color, Color::White());
        f.Add("_size", &SpriteRenderer::_size, Vec2{1, 1});
        f.Add("_faceCamera", &SpriteRenderer::_faceCamera, false);
        f.Add("_lit", &SpriteRenderer::_lit, false);
    }

    // This sprite's own material: "_BaseColor" and "_BaseMap" as set from the fields.
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }
    Color GetColor() const { return material_.BaseColor(); }
    void SetColor(Color c) { material_.SetBaseColor(c); }
    void SetSprite(TextureRef texture) { material_.SetTexture(material_props::kBaseMap, texture); }
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    bool FacesCamera() const { return _faceCamera; }

protected:
    void OnCreate() override;

private:
    std::string _sprite;
    Color _color;
    Vec2 _size;
    bool _faceCamera;
    bool _lit;
    Material material_;
};

}  // namespace engine

#pragma once
// Accessors for material tweens: the alpha of a colour property, a whole colour, or a float
// property of one material of a renderer. The material is looked up on every write, so a
// renderer that rebuilds its materials keeps being tweened.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace engine::tween {

struct MaterialAlphaAccess {
    using Value = float;
    MeshRenderer* renderer;
    std::size_t index;
    std::string property;

    float Get() const { return renderer->GetMaterial(index).GetColor(property).a; }
    void Set(float alpha) const {
        Material& m = renderer->GetMaterial(index);
        Color c = m.GetColor(property);
        c.a = alpha;
        m.SetColor(property, c);
    }
};

struct MaterialColorAccess {
    using Value = Color;
    MeshRenderer* renderer;
    std::size_t index;
    std::string property;

    Color Get() const { return renderer->GetMaterial(index).GetColor(property); }
    void Set(Color c) const { renderer->GetMaterial(index).SetColor(property, c); }
};

struct MaterialFloatAccess {
    using Value = float;
    MeshRenderer* renderer;
    std::size_t index;
    std::string property;

    // A property the material has never had starts from 0.
    float Get() const { return renderer->GetMaterial(index).GetFloat(property); }
    void Set(float v) const { renderer->GetMaterial(index).SetFloat(property, v); }
};

// Any value through a getter and a setter; without a getter it starts from `from`.
template <class T>
struct SetterAccess {
    using Value = T;
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};

    T Get() const { return getter ? getter() : from; }
    void Set(T v) const { setter(v); }
};

}  // namespace engine::tween

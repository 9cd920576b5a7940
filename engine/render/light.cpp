/*
 * Picks the light that counts as the sun and turns its fields into the plain settings a renderer
 * reads, with defaults when there is none.
 */
#include "engine/render/light.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

Light* Light::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    // The active scene is searched first, so its light wins over one kept across loads.
    for (Scene* scene : {&Engine::Current().ActiveScene(), &Engine::Current().PersistentScene()})
        if (Light* light = scene->FindObjectOfType<Light>(
                [](const Light& l) { return l.IsActiveAndEnabled(); }))
            return light;
    return nullptr;
}

LightSettings Light::Current() {
    const Light* light = Main();
    return light ? light->Settings() : LightSettings{};
}

LightSettings Light::Settings() const {
    LightSettings s;
    s.direction = Normalize(GetNode().Forward());
    s.color = _color;
    s.intensity = _intensity;
    s.skyColor = _skyColor;
    s.groundColor = _groundColor;
    s.ambientIntensity = _ambientIntensity;
    s.shadowStrength = Clamp01(_shadowStrength);
    // Keeps the reach above zero, as a shadow fade that divides by it needs.
    s.shadowDistance = std::max(1.0f, _shadowDistance);
    return s;
}

}  // namespace engine

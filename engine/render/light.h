#pragma once
// The scene's sun: a directional light shining along its node's forward axis, with the soft
// sky-and-ground ambient light of the bright, low-poly look and the sun's shadows. The first
// active light of the scene (or of the objects kept across loads) lights it; a scene without
// one gets Light::Defaults().

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

// What the renderer needs of a light, whether from a component or the defaults.
struct LightSettings {
    Vec3 direction = Normalize(Vec3{-0.35f, -0.8f, 0.5f});  // the way the light travels
    Color color = Color::FromRgba8(255, 246, 230);
    float intensity = 1.0f;
    Color skyColor = Color::FromRgba8(196, 222, 250);
    Color groundColor = Color::FromRgba8(160, 150, 130);
    float ambientIntensity = 0.5f;
    float shadowStrength = 0.85f;  // 0: no shadows, 1: shadowed ground gets ambient only
    float shadowDistance = 35.0f;  // shadows fade out this far from the camera
};

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    template <class F>
    static void Reflect(F& f) {
        const LightSettings d;
        f.Add("_color", &Light::_color, d.color);
        f.Add("_intensity", &Light::_intensity, d.intensity);
        f.Add("_skyColor", &Light::_skyColor, d.skyColor);
        f.Add("_groundColor", &Light::_groundColor, d.groundColor);
        f.Add("_ambientIntensity", &Light::_ambientIntensity, d.ambientIntensity);
        f.Add("_shadowStrength", &Light::_shadowStrength, d.shadowStrength);
        f.Add("_shadowDistance", &Light::_shadowDistance, d.shadowDistance);
    }

    static Light* Main();
    // The main light's settings, or the defaults without one.
    static LightSettings Current();

    LightSettings Settings() const;
    void SetColor(Color c) { _color = c; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }

private:
    Color _color;
    float _intensity;
    Color _skyColor;
    Color _groundColor;
    float _ambientIntensity;
    float _shadowStrength;
    float _shadowDistance;
};

}  // namespace engine

#pragma once
// Level data for the camera brain: how long a switch between virtual cameras blends, and how.
// Put one on the main camera; it configures the brain when it is enabled.
//
//   { "type": "CameraBlendSettings", "_defaultBlend": 0.8, "_blendEase": "InOutQuad" }

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {

class CameraBlendSettings : public Component {
    ENGINE_COMPONENT(CameraBlendSettings)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_defaultBlend", &CameraBlendSettings::_defaultBlend, 1.0f);
        f.Add("_blendEase", &CameraBlendSettings::_blendEase, tween::Ease::InOutQuad);
        f.Add("_ignoreTimeScale", &CameraBlendSettings::_ignoreTimeScale, false);
    }

    float DefaultBlend() const { return _defaultBlend; }

protected:
    void OnEnable() override;

private:
    float _defaultBlend;
    tween::Ease _blendEase;
    bool _ignoreTimeScale;
};

}  // namespace engine

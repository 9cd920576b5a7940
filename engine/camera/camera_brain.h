#pragma once
// The camera brain: every late update (after the components' late updates) it finds the enabled
// virtual camera of highest priority (ties: the one enabled or raised last), blends to it from
// what was shown when it took over, over the default blend time with the blend ease, and writes
// the result (position, rotation, field of view) to the main camera (Camera::Main()). The first
// camera is cut to; so is any switch while the blend time is 0. Blends run in game time unless
// set to ignore the time scale.
//
// Level data sets the blend with a CameraBlendSettings component; game code may set it here.

#include <cstdint>

#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/runtime/component_list.h"
#include "engine/runtime/service.h"
#include "engine/tween/ease.h"

namespace engine {

class CameraBrain final : public Service {
public:
    static constexpr float kDefaultBlend = 1.0f;

    // After every other service's late update, so moved targets are followed in the same frame.
    int Order() const override { return 100; }
    void LateUpdate(float dt) override;
    // A new scene starts with a cut, not a blend from the old one.
    void OnSceneUnloading(Scene& scene) override;

    float DefaultBlend() const { return blend_; }
    void SetDefaultBlend(float seconds) { blend_ = seconds < 0 ? 0 : seconds; }
    tween::Ease BlendEase() const { return ease_; }
    void SetBlendEase(tween::Ease ease) { ease_ = ease; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // The camera shown (or blended into); null before any virtual camera was enabled.
    VirtualCamera* ActiveCamera() const { return active_; }
    bool IsBlending() const { return blending_; }
    // How far the current blend has come, 0..1 (1 when none runs).
    float BlendProgress() const;
    // What the main camera was given last.
    const CameraPose& Output() const { return output_; }

    // Virtual cameras add themselves when enabled.
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    std::uint64_t NextActivation() { return ++activations_; }

private:
    VirtualCamera* Pick() const;
    void Write(const CameraPose& pose);

    ComponentList<VirtualCamera> cameras_;
    VirtualCamera* active_ = nullptr;
    Weak<VirtualCamera> from_;  // the camera a blend leaves, while it lives
    CameraPose fromPose_;       // ...and where it was last
    CameraPose output_;
    Weak<Camera> main_;
    float blend_ = kDefaultBlend;
    tween::Ease ease_ = tween::Ease::InOutQuad;
    bool ignoreTimeScale_ = false;
    bool shown_ = false;  // the main camera has been given a pose
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendLength_ = 0;
    std::uint64_t activations_ = 0;
};

}  // namespace engine

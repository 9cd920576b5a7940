#pragma once
// The hosing phase of a fire. The view blends to the hose's close-up camera; then the player
// aims the hose with the overlay's joystick, and every frame in which the stick is deflected
// and the jet's ray meets the burning conveyor's trigger first counts towards `_time` seconds.
// The slider and the flames shrink together as (`_time` - elapsed) / `_time`; at zero the
// conveyor restarts, the camera returns and ten bundles of 50 burst out.
//
// The stick aims whether or not water flows: horizontal h and vertical v give the hose's local
// Euler angles (-Lerp(_minAngleX, _maxAngleX, (h+1)/2), 0, Lerp(_minAngleZ, _maxAngleZ, (v+1)/2)).
//
// Inactive -> Switching camera -> Started (overlay and hose shown) -> Inactive.

#include <array>

#include "engine/events/signal.h"
#include "engine/physics/physics.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Collider;
class Joystick;
class Node;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace game {

class Conveer;
class FireMechanicJoystickCanvas;
class VisualEffect;

class FireMechanicController final : public engine::Component {
    ENGINE_COMPONENT(FireMechanicController)
public:
    static constexpr int kRewardBundles = 10;
    static constexpr int kRewardPerBundle = 50;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_time", &FireMechanicController::_time, 5.0f);
        f.Add("_minAngleX", &FireMechanicController::_minAngleX, -10.0f);
        f.Add("_maxAngleX", &FireMechanicController::_maxAngleX, 30.0f);
        f.Add("_minAngleZ", &FireMechanicController::_minAngleZ, -15.0f);
        f.Add("_maxAngleZ", &FireMechanicController::_maxAngleZ, 15.0f);
        f.Add("_rayLength", &FireMechanicController::_rayLength, 5.0f);
        f.Add("_layerMask", &FireMechanicController::_layerMask, engine::Physics::kAllLayers);
        f.Add("_camera", &FireMechanicController::_camera);
        f.Add("_hose", &FireMechanicController::_hose);
        f.Add("_rotatingHose", &FireMechanicController::_rotatingHose);
        f.Add("_rayOrigin", &FireMechanicController::_rayOrigin);
        f.Add("_waterParticle", &FireMechanicController::_waterParticle).Optional();
        f.Add("_canvas", &FireMechanicController::_canvas);
    }

    // Every fire's end, put out or cancelled; the managers schedule the next one.
    static engine::Signal<>& OnMechanicEnd();

    using Flames = std::array<VisualEffect*, 2>;
    // Begins hosing the fire of `conveer`, whose trigger `target` the jet must hit.
    void StartMechanic(engine::Collider* target, Conveer* conveer, Flames flames);
    // The level is being replaced: the fire is over for the managers.
    void ForceEnd();

    bool IsStarted() const { return _isStarted; }
    float ElapsedTime() const { return _elapsedTime; }
    float Time() const { return _time; }
    const engine::Node* RayOrigin() const { return _rayOrigin; }
    const engine::Node* RotatingHose() const { return _rotatingHose; }
    const engine::Collider* Target() const { return _targetCollider.Get(); }
    const FireMechanicJoystickCanvas* Canvas() const { return _canvas; }
    float RayLength() const { return _rayLength; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnCameraSwitched();
    void LaunchRay();
    void UpdateSlider();
    void UpdateParticlesScale();
    void EndMechanic();
    void AimHose(float h, float v);
    void SetWater(bool on);

    float _time = 5.0f;
    float _minAngleX = -10.0f;
    float _maxAngleX = 30.0f;
    float _minAngleZ = -15.0f;
    float _maxAngleZ = 15.0f;
    float _rayLength = 5.0f;
    int _layerMask = engine::Physics::kAllLayers;
    engine::VirtualCamera* _camera = nullptr;
    engine::Node* _hose = nullptr;
    engine::Node* _rotatingHose = nullptr;
    engine::Node* _rayOrigin = nullptr;
    engine::ParticleSystem* _waterParticle = nullptr;
    FireMechanicJoystickCanvas* _canvas = nullptr;

    bool _isStarted = false;
    bool waterOn_ = false;
    engine::Weak<engine::Collider> _targetCollider;
    engine::Weak<Conveer> _targetConveer;
    Flames _fireParticles{};
    engine::Joystick* _joystick = nullptr;
    float _elapsedTime = 0;
};

}  // namespace game

/*
 * Turns joystick input into hose aim and counts the time the jet spends on the burning conveyor's
 * trigger. StartMechanic stores the fire and requests the camera switch; OnCameraSwitched then
 * opens the overlay and sets _isStarted, without which OnUpdate does nothing. LaunchRay adds up
 * the hit time and calls EndMechanic once it is enough, while ForceEnd cancels at any stage. Both
 * endings invoke the shared OnMechanicEnd signal, from which FireMechanicsManager schedules the
 * next fire.
 */
#include "game/mechanics/fire_mechanic_controller.h"

#include "engine/camera/virtual_camera.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/joystick.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "game/mechanics/fire_mechanic_joystick_canvas.h"
#include "game/production/conveer.h"
#include "game/ui/audio_manager.h"
#include "game/ui/visual_effect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FireMechanicController)

namespace {
void PlaySound(SoundEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}
void StopSound(SoundEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(sound);
}
}  // namespace

engine::Signal<>& FireMechanicController::OnMechanicEnd() {
    // Created on first use, so listeners may subscribe before any controller exists. All
    // controllers share it.
    static engine::Signal<> signal;
    return signal;
}

void FireMechanicController::OnEnable() {
    Bus().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &FireMechanicController::ForceEnd);
}

void FireMechanicController::OnDisable() {
    Bus().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                         &FireMechanicController::ForceEnd);
}

void FireMechanicController::StartMechanic(engine::Collider* target, Conveer* conveer,
                                           Flames flames) {
    _joystick = _canvas->Joystick();
    CameraSwitcher::Register(_camera);
    // The blend can outlast this component; the weak reference turns a late callback into a no-op.
    CameraSwitcher::SwitchCamera(_camera, [self = engine::Weak<FireMechanicController>(this)] {
        if (FireMechanicController* controller = self.Get()) controller->OnCameraSwitched();
    });
    // Set after the switch is requested, which is harmless because OnCameraSwitched reads none of
    // these fields.
    _elapsedTime = 0;
    _targetCollider = target;
    _targetConveer = conveer;
    _fireParticles = flames;
    Bus().Broadcast(MessagesKeys::HIDE_BOOSTERS);
}

void FireMechanicController::OnCameraSwitched() {
    _canvas->ToggleCanvas(true);
    _hose->SetActive(true);
    _isStarted = true;
    _canvas->SetSliderValue(1.0f);
    _canvas->ToggleSlider(true);
}

void FireMechanicController::OnUpdate() {
    if (!_isStarted || !_joystick) return;
    const float h = _joystick->Horizontal();
    const float v = _joystick->Vertical();
    if (v == 0.0f && h == 0.0f) {
        SetWater(false);
    } else {
        SetWater(true);
        LaunchRay();
    }
    // The ray may have put the fire out.
    if (_isStarted) AimHose(h, v);
}

// The hose-water sound is started with the jet and stopped with it: asking it to play on every
// frame would restart the clip each frame.
void FireMechanicController::SetWater(bool on) {
    if (on == waterOn_) return;
    waterOn_ = on;
    if (on) {
        if (_waterParticle && !_waterParticle->IsPlaying()) _waterParticle->Play();
        PlaySound(SoundEnum::HoseWater);
    } else {
        if (_waterParticle && _waterParticle->IsPlaying()) _waterParticle->Stop();
        StopSound(SoundEnum::HoseWater);
    }
}

void FireMechanicController::AimHose(float h, float v) {
    // Maps h from -1..1 to 0..1 before interpolating. With the default limits, a centred stick
    // gives 0.5 and an angleX of 10, so the hose rests at -10 degrees about x; v at 0 gives 0
    // about z.
    const float angleX = engine::Lerp(_minAngleX, _maxAngleX, (h + 1.0f) * 0.5f);
    const float angleZ = engine::Lerp(_minAngleZ, _maxAngleZ, (v + 1.0f) * 0.5f);
    _rotatingHose->SetLocalEulerAngles({-angleX, 0.0f, angleZ});
}

void FireMechanicController::LaunchRay() {
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        _rayOrigin->Position(), _rayOrigin->Forward(), _rayLength, _layerMask, true);
    // A miss or an obstacle in front only pauses the count; the time gathered so far is kept.
    if (!hit || hit->collider != _targetCollider.Get()) return;
    _elapsedTime += engine::Time::DeltaTime();
    // Past this test _time is above the elapsed time and so above zero, which keeps the divisions
    // in both updates valid. With 5 s needed and 2 s gathered they yield 0.6.
    if (_time > _elapsedTime) {
        UpdateSlider();
        UpdateParticlesScale();
    } else {
        EndMechanic();
    }
}

void FireMechanicController::UpdateSlider() {
    _canvas->SetSliderValue((_time - _elapsedTime) / _time);
}

void FireMechanicController::UpdateParticlesScale() {
    const float left = (_time - _elapsedTime) / _time;
    for (VisualEffect* flame : _fireParticles)
        if (flame) flame->SetScale(engine::Vec3::One() * left);
}

void FireMechanicController::EndMechanic() {
    _isStarted = false;
    // Reset by hand because the jet and its sound are stopped directly below. Left true, it would
    // make SetWater(true) return early at the next fire, and no water would start.
    waterOn_ = false;
    if (_waterParticle) _waterParticle->Stop();
    StopSound(SoundEnum::Fire);
    StopSound(SoundEnum::HoseWater);
    for (VisualEffect* flame : _fireParticles)
        if (flame) flame->Stop();
    Bus().Broadcast(MessagesKeys::UNHIDE_BOOSTERS);
    _canvas->ToggleSlider(false);
    _canvas->ToggleCanvas(false);
    _hose->SetActive(false);
    // The conveyor's own hook clears its fire flag as it restarts.
    if (Conveer* conveer = _targetConveer.Get()) conveer->EndFireMechanic();
    CameraSwitcher::SwitchToMain();
    CameraSwitcher::Unregister(_camera);
    Bus().Broadcast(MessagesKeys::LAUNCH_DOLLARS, &GetNode(), GetNode().Position(), kRewardBundles,
                    kRewardPerBundle);
    // Emptied before the signal goes out, so a later ForceEnd finds no fire here to clean up.
    _targetCollider = {};
    _targetConveer = {};
    _fireParticles = {};
    OnMechanicEnd().Invoke();
}

// A phase cut short by the level going leaves no hose, overlay or running water behind, and pays
// nothing.
void FireMechanicController::ForceEnd() {
    // The conveyor handle covers the camera blend, when _isStarted is still false; _isStarted
    // covers a conveyor destroyed during the hosing, which empties the handle.
    if (_targetConveer || _isStarted) {
        _isStarted = false;
        SetWater(false);
        StopSound(SoundEnum::Fire);
        _canvas->ToggleSlider(false);
        _canvas->ToggleCanvas(false);
        _hose->SetActive(false);
        CameraSwitcher::Unregister(_camera);
        _targetCollider = {};
        _targetConveer = {};
        _fireParticles = {};
    }
    // Invoked even when this controller had no fire, because an activator that calls off a waiting
    // fire sends no end signal of its own.
    OnMechanicEnd().Invoke();
}

}  // namespace game

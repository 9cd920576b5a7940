/*
 * Binds the two footfall events of the character's animator to the left and right step effects,
 * and each frame turns both effects to the node's yaw. The handlers and the per-frame update share
 * one gate, HasEffects(), so with a single effect assigned neither dust nor sound plays.
 */
#include "game/player/foot_stepper.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/ui/audio_manager.h"
#include "game/ui/sound_model.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FootStepper)

void FootStepper::OnCreate() {
    // The run clip's footfall markers call in through the character's animator.
    engine::Animator* animator = GetNode().GetComponent<engine::Animator>();
    if (!animator) return;
    animator->AddEventListener(*this, kLeftEvent, [this] { PlayLeftParticles(); });
    animator->AddEventListener(*this, kRightEvent, [this] { PlayRightParticles(); });
}

void FootStepper::OnUpdate() {
    if (!HasEffects()) return;
    // The factor is pi / 180, from degrees to the radians the particle systems take: a yaw of 90
    // becomes about 1.571.
    const float yaw = GetNode().EulerAngles().y * 0.017453292f;
    _leftStepParticleSystem->SetStartRotationRadians(yaw);
    _rightStepParticleSystem->SetStartRotationRadians(yaw);
}

void FootStepper::PlayLeftParticles() {
    if (HasEffects()) Step(*_leftStepParticleSystem);
}

void FootStepper::PlayRightParticles() {
    if (HasEffects()) Step(*_rightStepParticleSystem);
}

void FootStepper::Step(engine::ParticleSystem& effect) {
    effect.Play();
    const AudioManager* audio = AudioManager::Instance();
    // The dust plays whether sound is on or not; only the footstep depends on the setting.
    if (_soundModel && audio && audio->IsSoundOn()) _soundModel->PlayMusic();
}

}  // namespace game

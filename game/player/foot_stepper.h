#pragma once
// Dust under the builder's feet: the run animation's footfall events play the left or right
// foot's effect (and the footstep sound), and every frame the effects' start rotation follows
// the character's yaw so the prints line up with the walking direction. Without both effects
// it does nothing.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class SoundModel;

class FootStepper final : public engine::Component {
    ENGINE_COMPONENT(FootStepper)
public:
    static constexpr std::string_view kLeftEvent = "PlayLeftParticles";
    static constexpr std::string_view kRightEvent = "PlayRightParticles";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_leftStepParticleSystem", &FootStepper::_leftStepParticleSystem).Optional();
        f.Add("_rightStepParticleSystem", &FootStepper::_rightStepParticleSystem).Optional();
        f.Add("_soundModel", &FootStepper::_soundModel).Optional();
    }

    void PlayLeftParticles();
    void PlayRightParticles();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool HasEffects() const { return _leftStepParticleSystem && _rightStepParticleSystem; }
    void Step(engine::ParticleSystem& effect);

    engine::ParticleSystem* _leftStepParticleSystem = nullptr;
    engine::ParticleSystem* _rightStepParticleSystem = nullptr;
    SoundModel* _soundModel = nullptr;  // the footstep sound
};

}  // namespace game

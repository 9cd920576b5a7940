#pragma once
// A won stage celebrates: when the stage's required buildings stand (the moment the win screen
// opens), confetti bursts over the builder, `_fireworks` fireworks go up around him one after
// another, `_interval` seconds apart, on a ring `_spread` metres out, and the fanfare plays.
// Without `_around` (the builder) it celebrates round its own node.
// The effects come from the scene's effects registry; without one, only the sound plays.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class StageCelebration final : public engine::Component {
    ENGINE_COMPONENT(StageCelebration)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_around", &StageCelebration::_around).Optional();
        f.Add("_sound", &StageCelebration::_sound).Optional();
        f.Add("_fireworks", &StageCelebration::_fireworks, 3);
        f.Add("_interval", &StageCelebration::_interval, 0.35f);
        f.Add("_spread", &StageCelebration::_spread, 3.0f);
        f.Add("_height", &StageCelebration::_height, 2.5f);
    }

    // ON_REQUIRED_NODES_COMPLETED.
    void Celebrate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LaunchFirework(int index);
    engine::Vec3 Centre() const;

    engine::Node* _around = nullptr;
    engine::AudioSource* _sound = nullptr;
    int _fireworks = 3;
    float _interval = 0.35f;
    float _spread = 3;
    float _height = 2.5f;
};

}  // namespace game

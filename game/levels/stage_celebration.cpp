/*
 * Turns one bus message into a timed run of effects. Celebrate fires the confetti and the sound at
 * once and queues one delayed call per firework; each call works out its own place from its index
 * when it runs. The listener and the queue are both tied to the enabled period, so OnDisable
 * removes the one and cancels the other.
 */
#include "game/levels/stage_celebration.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/ui/vfx_universal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StageCelebration)

void StageCelebration::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_REQUIRED_NODES_COMPLETED, this,
                                             &StageCelebration::Celebrate);
}

void StageCelebration::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_REQUIRED_NODES_COMPLETED, this,
                                                &StageCelebration::Celebrate);
    engine::tween::Kill(*this);
}

void StageCelebration::Celebrate() {
    VFXUniversal::Effect(VisualEffectEnum::Confetti)
        .SetPosition(Centre() + engine::Vec3{0, _height, 0})
        .Play();
    if (_sound) _sound->Play();
    // The first firework waits a full interval too: with the defaults of 3 and 0.35 they go up
    // 0.35, 0.70 and 1.05 seconds after the confetti.
    for (int i = 0; i < _fireworks; ++i)
        engine::tween::DelayedCall(_interval * static_cast<float>(i + 1), [this, i] {
            LaunchFirework(i);
        }).SetLink(*this);
}

engine::Vec3 StageCelebration::Centre() const {
    return (_around ? *_around : GetNode()).Position();
}

// Three fireworks stand at 90, 210 and 330 degrees, the first straight along +z. Centre is read
// again at each launch, so the ring follows a builder who has moved since the win.
void StageCelebration::LaunchFirework(int index) {
    // Evenly round the builder, starting behind him as the camera sees it.
    const float angle =
        2 * engine::kPi * static_cast<float>(index) / static_cast<float>(std::max(1, _fireworks)) +
        engine::kPi * 0.5f;
    const engine::Vec3 at = Centre() + engine::Vec3{std::cos(angle) * _spread, _height * 1.4f,
                                                    std::sin(angle) * _spread};
    VFXUniversal::Effect(VisualEffectEnum::Firework).SetPosition(at).Play();
}

}  // namespace game

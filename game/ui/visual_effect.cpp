/*
 * Wraps a particle system in chainable calls. Bind copies the raw pointer into the weak reference
 * `live_`, and the operations go through that, so they become no-ops once the system is destroyed.
 * Placement calls reach the node through EffectNode, while playback calls go to the system
 * directly.
 */
#include "game/ui/visual_effect.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

namespace game {

VisualEffect::VisualEffect(VisualEffectEnum key, engine::ParticleSystem* system, int poolSize)
    : _key(key), _particleSystem(system), _poolSize(poolSize) {
    Bind();
}

VisualEffect& VisualEffect::None() {
    // One object is shared by all callers; with `live_` empty, the chained calls change nothing on
    // it.
    static VisualEffect none;
    return none;
}

void VisualEffect::Bind() {
    // This must run while the raw pointer is still valid, and again if the pointer is replaced.
    live_ = _particleSystem;
}

bool VisualEffect::IsBusy() const {
    const engine::ParticleSystem* system = live_.Get();
    // A missing system counts as not busy, so a caller looking for a usable effect must check
    // GetParticleSystem first, as VFXUniversal does.
    return system && system->IsAlive();
}

engine::Node* VisualEffect::EffectNode() const {
    engine::ParticleSystem* system = live_.Get();
    return system ? &system->GetNode() : nullptr;
}

VisualEffect& VisualEffect::SetPosition(engine::Vec3 position) {
    if (engine::Node* node = EffectNode()) node->SetPosition(position);
    return *this;
}

VisualEffect& VisualEffect::AddOffset(engine::Vec3 offset) {
    // Offsets accumulate: from x = 1, two calls with +2 end at x = 5.
    if (engine::Node* node = EffectNode()) node->SetPosition(node->Position() + offset);
    return *this;
}

VisualEffect& VisualEffect::SetScale(engine::Vec3 scale) {
    if (engine::Node* node = EffectNode()) node->SetLocalScale(scale);
    return *this;
}

VisualEffect& VisualEffect::SetParent(engine::Node* parent) {
    if (engine::Node* node = EffectNode()) node->SetParent(parent);
    return *this;
}

VisualEffect& VisualEffect::SetRotation(engine::Quat rotation) {
    if (engine::Node* node = EffectNode()) node->SetRotation(rotation);
    return *this;
}

VisualEffect& VisualEffect::Play() {
    if (engine::ParticleSystem* system = live_.Get()) system->Play();
    return *this;
}

VisualEffect& VisualEffect::Pause() {
    if (engine::ParticleSystem* system = live_.Get()) system->Pause();
    return *this;
}

VisualEffect& VisualEffect::Stop() {
    if (engine::ParticleSystem* system = live_.Get()) system->Stop();
    return *this;
}

}  // namespace game

/*
 * Keeps one pool per effect kind and picks from it on request. OnCreate binds the authored entries
 * and copies them into pool slots; from then on the slots, not `_effects`, are handed out.
 * GetVisualEffect scans a pool, calls AddCopy when all its live effects are busy and room remains,
 * and stamps its choice with a running counter that decides later reuse. The static calls reach
 * the registry through one shared weak reference.
 */
#include "game/ui/vfx_universal.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {
namespace {
engine::Weak<VFXUniversal> gInstance;
}

ENGINE_REGISTER_COMPONENT(VFXUniversal)

VFXUniversal* VFXUniversal::Instance() {
    // The reference empties when its registry is destroyed, so the next ask searches the active
    // scene again.
    if (!gInstance && engine::Engine::HasCurrent())
        gInstance = engine::Engine::Current().ActiveScene().FindObjectOfType<VFXUniversal>();
    return gInstance.Get();
}

VisualEffect& VFXUniversal::Effect(VisualEffectEnum type) {
    VFXUniversal* registry = Instance();
    return registry ? registry->GetVisualEffect(type) : VisualEffect::None();
}

void VFXUniversal::OnEnable() {
    gInstance = this;
}

void VFXUniversal::OnCreate() {
    for (VisualEffect& effect : _effects) {
        // Bind comes first because GetParticleSystem reads the weak reference it sets; an unbound
        // entry would be skipped as empty.
        effect.Bind();
        if (!effect.GetParticleSystem()) continue;
        Pool& pool = pools_[effect.Key()];
        pool.slots.push_back({effect, 0});
        // Entries of the same kind share a pool, whose capacity covers both the largest pool size
        // and the number of entries: two entries of size 1 give 2, sizes 3 and 1 give 3.
        pool.capacity = std::max({pool.capacity, pool.slots.size(),
                                  static_cast<std::size_t>(std::max(effect.PoolSize(), 1))});
    }
}

VisualEffect& VFXUniversal::GetVisualEffect(VisualEffectEnum type) {
    const auto found = pools_.find(type);
    if (found == pools_.end()) return VisualEffect::None();
    Pool& pool = found->second;

    Slot* chosen = nullptr;
    Slot* oldest = nullptr;
    std::size_t alive = 0;
    for (Slot& slot : pool.slots) {
        // Slots whose system was destroyed do not count as alive, which leaves room for a
        // replacement copy.
        if (!slot.effect.GetParticleSystem()) continue;
        ++alive;
        if (!slot.effect.IsBusy()) {
            chosen = &slot;
            break;
        }
        if (!oldest || slot.lastHanded < oldest->lastHanded) oldest = &slot;
    }
    // With capacity 3, two busy effects lead to a copy; three busy ones lead to reuse of the one
    // with the lowest stamp, even while it plays.
    if (!chosen && alive > 0 && alive < pool.capacity) chosen = AddCopy(pool);
    if (!chosen) chosen = oldest;
    if (!chosen) return VisualEffect::None();
    chosen->lastHanded = ++handed_;
    return chosen->effect;
}

engine::ParticleSystem* VFXUniversal::GetParticleSystem(VisualEffectEnum type) {
    return GetVisualEffect(type).GetParticleSystem();
}

std::size_t VFXUniversal::PoolCount(VisualEffectEnum type) const {
    const auto found = pools_.find(type);
    return found == pools_.end() ? 0 : found->second.slots.size();
}

// A copy of the kind's first live effect, next to it and idle.
VFXUniversal::Slot* VFXUniversal::AddCopy(Pool& pool) {
    const VisualEffect* original = nullptr;
    // The caller asks for a copy only when at least one effect is alive, so this search finds an
    // original.
    for (const Slot& slot : pool.slots)
        if (slot.effect.GetParticleSystem()) {
            original = &slot.effect;
            break;
        }
    engine::Node& node = original->GetParticleSystem()->GetNode();
    engine::Node* copy = engine::Instantiate(node, node.Parent());
    engine::ParticleSystem* system = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!system) return nullptr;
    // The original is busy when it is copied, so the copy is stopped before it is handed out.
    system->Stop(true, true);
    VisualEffect effect(original->Key(), system, original->PoolSize());
    // The place of an effect destroyed with a node it was parented to is taken first.
    for (Slot& slot : pool.slots)
        if (!slot.effect.GetParticleSystem()) {
            slot = {effect, 0};
            return &slot;
        }
    pool.slots.push_back({effect, 0});
    return &pool.slots.back();
}

}  // namespace game

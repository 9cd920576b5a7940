#pragma once
// The scene's registry of visual effects, one kind of VisualEffectEnum per entry of
// `_effects`. GetVisualEffect hands out an effect of the kind that is not playing, so asking
// twice for an idle kind gives the same effect. While every effect of the kind is busy, a copy
// is made, up to the entry's `_poolSize`; beyond it the effect handed out longest ago is used
// again. Kinds that stay lit and are stopped later (fires) keep a pool size of 1: every ask
// then gives the one effect. A kind the scene lacks gives VisualEffect::None().

#include <deque>
#include <map>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/ui/visual_effect.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class VFXUniversal final : public engine::Component {
    ENGINE_COMPONENT(VFXUniversal)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_effects", &VFXUniversal::_effects);
    }

    // The registry of the active scene, looked up on first use; null when the scene has none.
    static VFXUniversal* Instance();
    // The active scene's effect of a kind, or VisualEffect::None() without a registry.
    static VisualEffect& Effect(VisualEffectEnum type);

    VisualEffect& GetVisualEffect(VisualEffectEnum type);
    // Null for a kind without an effect.
    engine::ParticleSystem* GetParticleSystem(VisualEffectEnum type);
    // Effects of a kind made so far, copies included.
    std::size_t PoolCount(VisualEffectEnum type) const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    struct Slot {
        VisualEffect effect;
        std::uint64_t lastHanded = 0;
    };
    struct Pool {
        std::deque<Slot> slots;  // a deque keeps handed-out references valid as it grows
        std::size_t capacity = 1;
    };

    Slot* AddCopy(Pool& pool);

    std::vector<VisualEffect> _effects;
    std::map<VisualEffectEnum, Pool> pools_;
    std::uint64_t handed_ = 0;
};

}  // namespace game

#pragma once
// One visual effect of the registry (VFXUniversal): a particle effect of a VisualEffectEnum
// kind. Its operations act on the effect and return it, so that calls chain:
//   VFXUniversal::Effect(VisualEffectEnum::Firework).SetPosition(at).Play();
// An effect whose particle system is missing (VisualEffect::None(), or one destroyed with a
// node it was parented to) does nothing and still chains.

#include <string_view>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/core/icontentable.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class VisualEffect final : public IContentable<VisualEffectEnum> {
public:
    static constexpr std::string_view kRecordName = "VisualEffect";
    template <class F>
    static void Reflect(F& f) {
        f.Add("_key", &VisualEffect::_key, VisualEffectEnum::None);
        f.Add("_particleSystem", &VisualEffect::_particleSystem);
        // How many of this kind may play at once; copies of the effect are made as needed.
        f.Add("_poolSize", &VisualEffect::_poolSize, 1);
    }

    VisualEffect() = default;
    explicit VisualEffect(VisualEffectEnum key, engine::ParticleSystem* system, int poolSize = 1);

    // The effect of no kind: every operation does nothing.
    static VisualEffect& None();

    VisualEffectEnum Key() const override { return _key; }
    int PoolSize() const { return _poolSize; }
    // Null once the particle system is gone.
    engine::ParticleSystem* GetParticleSystem() const { return live_.Get(); }
    // Playing, or particles of an earlier play still alive.
    bool IsBusy() const;

    VisualEffect& SetPosition(engine::Vec3 position);  // world space
    VisualEffect& AddOffset(engine::Vec3 offset);
    VisualEffect& SetScale(engine::Vec3 scale);  // local scale
    VisualEffect& SetParent(engine::Node* parent);
    VisualEffect& SetRotation(engine::Quat rotation);  // world space
    VisualEffect& Play();
    VisualEffect& Pause();
    // Stops emitting; particles already out play to their end.
    VisualEffect& Stop();

private:
    friend class VFXUniversal;
    engine::Node* EffectNode() const;
    // Level data fills the raw field; the registry takes hold of it before any use.
    void Bind();

    VisualEffectEnum _key = VisualEffectEnum::None;
    engine::ParticleSystem* _particleSystem = nullptr;
    int _poolSize = 1;
    engine::Weak<engine::ParticleSystem> live_;
};

}  // namespace game

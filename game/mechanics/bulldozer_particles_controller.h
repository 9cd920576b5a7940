#pragma once
// What the bulldozer's contacts leave behind: a hedge it drives into is flattened (hidden) in a
// burst of leaves at its top, and a small object marked "DestroyableObject" vanishes in a puff.
// Anything else it touches is left to the colliders.

#include <string_view>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BulldozerParticlesController final : public engine::Component {
    ENGINE_COMPONENT(BulldozerParticlesController)
public:
    static constexpr std::string_view _hedgeTag = "Hedge";
    static constexpr std::string_view _destroyableObjectTag = "DestroyableObject";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_hedgeParticle", &BulldozerParticlesController::_hedgeParticle);
    }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::ParticleSystem* _hedgeParticle = nullptr;
};

}  // namespace game

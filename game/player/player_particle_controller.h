#pragma once
// Leaves fly when the builder brushes a hedge: on touching an object tagged "Hedge" the leaf
// effect moves to the character's spot at the hedge's top and plays, and the hedge punches
// its scale.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PlayerParticleController final : public engine::Component {
    ENGINE_COMPONENT(PlayerParticleController)
public:
    static constexpr std::string_view kHedgeTag = "Hedge";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_hedgeParticle", &PlayerParticleController::_hedgeParticle).Optional();
    }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::ParticleSystem* _hedgeParticle = nullptr;
};

}  // namespace game

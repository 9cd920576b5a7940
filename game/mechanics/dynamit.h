#pragma once
// A dynamite stick: a part of kind Dynamit, carried like any other part from the heap of a
// dynamite demolition to a planting spot. When the house is blown up it plays its explosion
// effect and stops being drawn.

#include "engine/reflect/fields.h"
#include "game/player/part.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class Dynamit final : public Part {
    ENGINE_COMPONENT(Dynamit)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectPart(f, PartType::Dynamit);
        f.Add("_exploseVFX", &Dynamit::_exploseVFX).Optional();
        f.Add("_meshRenderer", &Dynamit::_meshRenderer);
    }

    engine::ParticleSystem* ExploseVFX() const { return _exploseVFX; }
    engine::MeshRenderer* meshRenderer() const { return _meshRenderer; }

    // Plays the explosion effect and hides the stick.
    void Explose();
    // Drawn again, for a stick that goes back to its pool after an explosion.
    void Restore();

protected:
    void OnCreate() override;

private:
    engine::ParticleSystem* _exploseVFX = nullptr;
    engine::MeshRenderer* _meshRenderer = nullptr;
};

}  // namespace game

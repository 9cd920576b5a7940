/*
 * Sorts what enters the trigger by tag, hides a match and plays an effect where its top was, using
 * this component's own particle system for hedges and a VFXUniversal effect for the rest.
 */
#include "game/mechanics/bulldozer_particles_controller.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "game/ui/vfx_universal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BulldozerParticlesController)

void BulldozerParticlesController::OnTriggerEnter(engine::Collider& other) {
    engine::Node& hit = other.GetNode();
    const bool hedge = hit.CompareTag(_hedgeTag);
    if (!hedge && !hit.CompareTag(_destroyableObjectTag)) return;
    // Read before the object is hidden: a hidden collider has no bounds to speak of.
    const engine::Vec3 at = hit.Position();
    // The height comes from the collider's bounds, so the effect sits on top however tall the
    // object is.
    const engine::Vec3 top{at.x, other.WorldBounds().max.y, at.z};
    hit.SetActive(false);
    if (hedge) {
        // Hedges share one system, so it is moved to this hedge before it plays.
        _hedgeParticle->GetNode().SetPosition(top);
        _hedgeParticle->Play();
    } else {
        VFXUniversal::Effect(VisualEffectEnum::Puff360).SetPosition(top).Play();
    }
}

}  // namespace game

/*
 * Answers trigger contacts with tagged hedges by punching the hedge's scale and replaying one leaf
 * effect, moved to each new contact.
 */
#include "game/player/player_particle_controller.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerParticleController)

void PlayerParticleController::OnTriggerEnter(engine::Collider& other) {
    engine::Node& hedge = other.GetNode();
    if (!hedge.CompareTag(kHedgeTag)) return;
    const engine::Vec3 at = GetNode().Position();
    engine::tween::PunchScale(hedge, {0.05f, 0.05f, 0.05f}, 0.2f, 1, 10);
    if (!_hedgeParticle) return;
    // Only the height comes from the hedge: a character at (2, 0, 5) and bounds topping out at 1.5
    // put the leaves at (2, 1.5, 5).
    _hedgeParticle->GetNode().SetPosition({at.x, other.WorldBounds().max.y, at.z});
    _hedgeParticle->Play();
}

}  // namespace game

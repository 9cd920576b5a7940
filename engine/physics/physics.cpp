/*
 * Forwards each static query or setting to the PhysicsWorld service of whichever engine is current
 * at the time of the call. No state is kept here, so a current engine that has this service must
 * exist before anything but GetNode is used.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"

namespace engine {

// Needs a hit filled in by a query: a default RaycastHit has a null collider.
Node& RaycastHit::GetNode() const {
    return collider->GetNode();
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           int layerMask, bool hitTriggers) {
    return Engine::Current().GetService<PhysicsWorld>().Raycast(origin, direction, maxDistance,
                                                                layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    Engine::Current().GetService<PhysicsWorld>().RaycastAll(origin, direction, maxDistance,
                                                            layerMask, hitTriggers, hits);
    return hits;
}

Vec3 Physics::Gravity() {
    return Engine::Current().GetService<PhysicsWorld>().Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    Engine::Current().GetService<PhysicsWorld>().SetGravity(gravity);
}

}  // namespace engine

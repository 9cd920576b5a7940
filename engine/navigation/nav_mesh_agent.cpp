/*
 * Holds an agent's requests and path state, and registers the agent with the NavigationWorld while
 * it is enabled. SetDestination and ResetPath only record what is wanted and raise
 * destinationChanged_, while Warp goes straight to the world.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/navigation_world.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshAgent)

namespace {
constexpr float kUnknown = std::numeric_limits<float>::infinity();
}  // namespace

void NavMeshAgent::OnEnable() {
    world_ = &Engine::Current().GetService<NavigationWorld>();
    world_->Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationWorld* world = std::exchange(world_, nullptr)) world->Remove(*this);
    velocity_ = {};
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    hasDestination_ = true;
    destinationChanged_ = true;
    remaining_ = kUnknown;
    // A disabled agent has no world to ask, so its target is taken unchecked and stays pending.
    if (world_ && !world_->CanProject(target)) {
        pending_ = false;
        status_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    pending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    destinationChanged_ = true;
    pending_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    remaining_ = kUnknown;
}

bool NavMeshAgent::Warp(Vec3 position) {
    return world_ && world_->Warp(*this, position);
}

}  // namespace engine

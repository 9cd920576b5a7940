/*
 * Drives a NavMeshAgent along a list of waypoints from one coroutine, Walk. OnEnable finds the
 * agent and starts the routine; without an agent nothing starts, so Arrived and Walk can use
 * agent_ unchecked.
 */
#include "engine/navigation/nav_mesh_patrol.h"

#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshPatrol)

void NavMeshPatrol::OnEnable() {
    agent_ = GetNode().GetComponent<NavMeshAgent>();
    if (!agent_) {
        log::Error("'{}': NavMeshPatrol needs a NavMeshAgent on the same node", GetNode().Path());
        return;
    }
    StartRoutine(Walk());
}

void NavMeshPatrol::OnDisable() {
    StopAllRoutines();  // enabling again starts from the first waypoint
}

bool NavMeshPatrol::Arrived() const {
    if (agent_->PathPending()) return false;
    // An invalid path ends the wait too, or Walk would hang there. With a stopping distance of
    // 0.5, 0.6 counts as arrived.
    return agent_->PathStatus() == NavMeshPathStatus::PathInvalid ||
           agent_->RemainingDistance() <= agent_->StoppingDistance() + 0.1f;
}

Routine NavMeshPatrol::Walk() {
    bool walked = true;
    while (walked) {
        // A round that meets only null waypoints leaves this false and ends the routine; looping
        // on would spin without ever reaching a co_await.
        walked = false;
        for (Node* waypoint : _waypoints) {
            if (!waypoint) continue;
            walked = true;
            agent_->SetDestination(waypoint->Position());
            co_await WaitUntil{[this] { return Arrived(); }};
            if (agent_->PathStatus() != NavMeshPathStatus::PathInvalid) ++visits_;
            co_await WaitSeconds{_pause};
        }
        walked = walked && _loop;
    }
}

}  // namespace engine

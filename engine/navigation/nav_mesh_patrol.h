#pragma once
// Walks the node's NavMeshAgent from waypoint to waypoint in order, pausing `_pause` seconds at
// each, and round again when `_loop`. Level life (walkers, carts, sample scenes); a waypoint
// the agent cannot reach at all is skipped.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshAgent;

class NavMeshPatrol final : public Component {
    ENGINE_COMPONENT(NavMeshPatrol)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_waypoints", &NavMeshPatrol::_waypoints);
        f.Add("_loop", &NavMeshPatrol::_loop, true);
        f.Add("_pause", &NavMeshPatrol::_pause, 0.5f);
    }

    // Waypoints reached so far.
    int Visits() const { return visits_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Walk();
    bool Arrived() const;

    std::vector<Node*> _waypoints;
    bool _loop;
    float _pause;
    NavMeshAgent* agent_ = nullptr;
    int visits_ = 0;
};

}  // namespace engine

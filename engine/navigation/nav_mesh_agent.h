#pragma once
// Walks its node over the navigation mesh (DetourCrowd, on the fixed step): paths around
// obstacles, steers around other agents, accelerates up to `_speed`, turns towards where it
// walks at up to `_angularSpeed` degrees per second, and brakes so as to stop within
// `_stoppingDistance` of the destination. The node's height follows the mesh (plus
// `_baseOffset`). Setting the node's position moves the agent there (a warp that keeps the
// destination). The agent's node should have no dynamic rigidbody; a kinematic one follows it.
//
// Paths are planned during fixed steps: after SetDestination, PathPending() is true until the
// path is known. RemainingDistance() is the length of the path left, infinite while pending
// or without a path. An agent enabled before a mesh exists waits for one, as do its requests.

#include <limits>

#include "engine/base/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class NavigationWorld;

namespace navigation_detail {
struct AgentAccess;
}

class NavMeshAgent final : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_speed", &NavMeshAgent::_speed, 3.5f);
        f.Add("_angularSpeed", &NavMeshAgent::_angularSpeed, 120.0f);
        f.Add("_acceleration", &NavMeshAgent::_acceleration, 8.0f);
        f.Add("_stoppingDistance", &NavMeshAgent::_stoppingDistance, 0.0f);
        f.Add("_radius", &NavMeshAgent::_radius, 0.5f);
        f.Add("_height", &NavMeshAgent::_height, 2.0f);
        f.Add("_baseOffset", &NavMeshAgent::_baseOffset, 0.0f);
        f.Add("_avoidOthers", &NavMeshAgent::_avoidOthers, true);
    }

    // False when nothing walkable is near `target` (the path is then invalid).
    bool SetDestination(Vec3 target);
    Vec3 Destination() const { return destination_; }
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();

    // Stopping keeps the destination; resuming walks on towards it.
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }

    bool PathPending() const { return pending_; }
    bool HasPath() const { return hasDestination_ && status_ != NavMeshPathStatus::PathInvalid; }
    NavMeshPathStatus PathStatus() const { return status_; }
    float RemainingDistance() const { return remaining_; }
    Vec3 Velocity() const { return velocity_; }
    bool IsOnNavMesh() const { return slot_ >= 0; }

    // Moves the agent to the nearest point of the mesh near `position` at once and clears its
    // path; false (and nothing moves) when the mesh has no point near it.
    bool Warp(Vec3 position);

    // Settings take effect at the next fixed step.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    float BaseOffset() const { return _baseOffset; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct navigation_detail::AgentAccess;

    float _speed;
    float _angularSpeed;
    float _acceleration;
    float _stoppingDistance;
    float _radius;
    float _height;
    float _baseOffset;
    bool _avoidOthers;

    NavigationWorld* world_ = nullptr;
    int slot_ = -1;  // the crowd agent, while on the mesh
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool destinationChanged_ = false;  // to be handed to the crowd at the next step
    bool stopped_ = false;
    bool pending_ = false;
    bool warnedOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    float remaining_ = std::numeric_limits<float>::infinity();
    Vec3 velocity_{};
    Vec3 placedAt_{};  // the node position the crowd last wrote
};

}  // namespace engine

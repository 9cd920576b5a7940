#pragma once
// The navigation service: the navigation mesh (Detour), the crowd that walks the agents over it
// (DetourCrowd) on the fixed step, and the mesh queries. Surfaces and agents register
// themselves while enabled; game code uses those components and NavMesh, not this class.
//
// Each fixed step, before physics: build the meshes surfaces asked for, once an agent is there to
// walk on them; take over agents' new settings, requests and nodes moved by code; advance the
// crowd 0.02 s; move the agents' nodes and update what they report.

#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/runtime/service.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld final : public Service {
public:
    // Before physics (PhysicsWorld::kOrder), which then follows the agents' nodes.
    static constexpr int kOrder = 50;

    NavigationWorld();
    ~NavigationWorld() override;

    int Order() const override { return kOrder; }
    void FixedStep(float dt) override;

    // Queries first build what surfaces asked for.
    bool HasNavMesh();
    std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance);
    NavMeshPathStatus CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);

    // Component side.
    bool Build(NavMeshSurface& surface);
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vec3 position);
    // Whether a destination has walkable ground near it (always true before a mesh exists).
    bool CanProject(Vec3 destination);

    struct Impl;

private:
    void BuildRequested();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

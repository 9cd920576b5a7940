#pragma once
// Builds the navigation mesh from the scene's static geometry: every enabled solid collider
// that is level geometry (not on or under a Rigidbody or NavMeshAgent), plus the mesh renderers
// a NavMeshModifier includes, minus what modifiers leave out, with NavMeshObstacle boxes cut out.
// Nodes on layers outside
// `_layerMask` are left out; with `_collectChildrenOnly` only this node's subtree counts.
//
// With `_buildOnStart` the mesh is built on the first fixed step after the scene starts, once
// every component has started (level set-up may still move things in OnStart). RequestBuild()
// asks for a build after the scene has changed: it runs from the scene as it then stands at the
// first fixed step with an agent enabled (or at the first query), and requests until then make
// one build. Build() builds at once. There is one mesh at a time: the last surface built
// provides it, until that surface is disabled or destroyed.

#include "engine/navigation/nav_mesh_builder.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class NavigationWorld;

class NavMeshSurface final : public Component {
    ENGINE_COMPONENT(NavMeshSurface)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_agentRadius", &NavMeshSurface::_agentRadius, 0.5f);
        f.Add("_agentHeight", &NavMeshSurface::_agentHeight, 2.0f);
        f.Add("_agentMaxClimb", &NavMeshSurface::_agentMaxClimb, 0.4f);
        f.Add("_agentMaxSlope", &NavMeshSurface::_agentMaxSlope, 45.0f);
        f.Add("_cellSize", &NavMeshSurface::_cellSize, 0.15f);
        f.Add("_cellHeight", &NavMeshSurface::_cellHeight, 0.1f);
        f.Add("_layerMask", &NavMeshSurface::_layerMask, -1);
        f.Add("_collectChildrenOnly", &NavMeshSurface::_collectChildrenOnly, false);
        f.Add("_buildOnStart", &NavMeshSurface::_buildOnStart, true);
    }

    // Builds the mesh now and hands it to the agents; false (with an error in the log) when
    // there is nothing walkable.
    bool Build();
    void RequestBuild() { buildRequested_ = true; }
    bool BuildRequested() const { return buildRequested_; }
    // Polygons of the last mesh this surface built; 0 before.
    int PolygonCount() const { return polygons_; }

    float AgentRadius() const { return _agentRadius; }
    float AgentHeight() const { return _agentHeight; }
    float AgentMaxClimb() const { return _agentMaxClimb; }
    float AgentMaxSlope() const { return _agentMaxSlope; }
    float CellSize() const { return _cellSize; }
    float CellHeight() const { return _cellHeight; }
    int LayerMask() const { return _layerMask; }
    NavMeshBuildSettings BuildSettings() const;
    bool CollectChildrenOnly() const { return _collectChildrenOnly; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    float _agentRadius;
    float _agentHeight;
    float _agentMaxClimb;
    float _agentMaxSlope;
    float _cellSize;
    float _cellHeight;
    int _layerMask;
    bool _collectChildrenOnly;
    bool _buildOnStart;
    bool buildRequested_ = false;
    int polygons_ = 0;
    NavigationWorld* world_ = nullptr;
};

}  // namespace engine

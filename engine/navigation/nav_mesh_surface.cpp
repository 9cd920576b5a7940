/*
 * Connects a surface component to the NavigationWorld service, which does the building. OnEnable
 * registers the surface and OnDisable removes it, and world_ is set only in between, so Build
 * refuses outside that time.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSurface)

void NavMeshSurface::OnEnable() {
    world_ = &Engine::Current().GetService<NavigationWorld>();
    world_->Add(*this);
}

void NavMeshSurface::OnDisable() {
    buildRequested_ = false;
    // world_ is cleared before Remove runs, so a second disable does nothing.
    if (NavigationWorld* world = std::exchange(world_, nullptr)) world->Remove(*this);
}

void NavMeshSurface::OnStart() {
    if (_buildOnStart) buildRequested_ = true;
}

NavMeshBuildSettings NavMeshSurface::BuildSettings() const {
    // tileCells has no field here and keeps its default: 48 cells of 0.15 make tiles 7.2 wide.
    NavMeshBuildSettings settings;
    settings.agentRadius = _agentRadius;
    settings.agentHeight = _agentHeight;
    settings.agentMaxClimb = _agentMaxClimb;
    settings.agentMaxSlope = _agentMaxSlope;
    settings.cellSize = _cellSize;
    settings.cellHeight = _cellHeight;
    return settings;
}

bool NavMeshSurface::Build() {
    if (!world_) {
        log::Error("'{}': a NavMeshSurface builds only while it is enabled", GetNode().Path());
        return false;
    }
    return world_->Build(*this);
}

}  // namespace engine

#pragma once
// Gathers what a NavMeshSurface builds from (the rules are in nav_mesh_surface.h).

#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

class NavMeshSurface;

void CollectNavMeshSources(const NavMeshSurface& surface, NavMeshBuildInput& out);

}  // namespace engine

#pragma once
// A 60 × 60 m stage for the navigation benchmarks: a floor, rows of buildings and fences as
// static colliders, and machines cut out as NavMeshObstacles, under one NavMeshSurface.

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene.h"

namespace nav_bench {

engine::NavMeshSurface& BuildStage(engine::Scene& scene);

}  // namespace nav_bench

#pragma once
// Remembers the last navigation mesh build. A surface is rebuilt whenever something is built,
// and most of what is built stands off the walkable ground: its input is then bit for bit the
// one before, and so is Recast's mesh, which is handed back without building it again.

#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

class NavMeshBuildCache {
public:
    NavMeshBuildResult Build(NavMeshBuildInput input, const NavMeshBuildSettings& settings);

private:
    bool valid_ = false;
    NavMeshBuildInput input_;
    NavMeshBuildSettings settings_;
    NavMeshBuildResult result_;
};

}  // namespace engine

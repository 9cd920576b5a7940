#pragma once
// Turns triangles into Detour navigation mesh data with Recast. Knows nothing of scenes; the
// surface collects its input (nav_mesh_sources.h).

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
};

struct NavMeshBuildInput {
    // World-space triangles, counter-clockwise seen from the side they face.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<bool> mayWalk;   // per triangle: false keeps it off the mesh
    struct Obstacle {
        std::vector<Vec2> footprint;  // convex, in (x, z)
        float minY = 0;
        float maxY = 0;
    };
    std::vector<Obstacle> obstacles;
};

struct NavMeshBuildResult {
    std::vector<unsigned char> data;  // one Detour tile; empty on failure
    int polygons = 0;
    std::string error;
};

// The polygon flag every walkable polygon carries; queries include only flagged polygons.
inline constexpr unsigned short kWalkablePolyFlag = 1;

NavMeshBuildResult BuildNavMesh(const NavMeshBuildInput& input,
                                const NavMeshBuildSettings& settings);

}  // namespace engine

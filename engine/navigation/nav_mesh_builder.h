#pragma once
// Turns triangles into Detour navigation mesh tiles with Recast. Knows nothing of scenes; the
// surface collects its input (nav_mesh_sources.h) and the tiling cuts it up (nav_mesh_tiling.h).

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
    // The side of a tile, in cells: a change rebuilds only the tiles it touches.
    int tileCells = 48;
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

struct NavMeshTileResult {
    std::vector<unsigned char> data;  // one Detour tile; empty when nothing here is walkable
    int polygons = 0;
    std::string error;
};

// The polygon flag every walkable polygon carries; queries include only flagged polygons.
inline constexpr unsigned short kWalkablePolyFlag = 1;

// How far, in cells, a tile's build reaches past its edges: what stands just outside a tile
// still keeps agents their radius away from it inside.
int NavMeshTileBorder(const NavMeshBuildSettings& settings);

// Builds tile (x, z) of the grid whose tiles are `settings.tileCells` cells wide and start at
// the world's origin, from the input that reaches into it (border included).
NavMeshTileResult BuildNavMeshTile(const NavMeshBuildInput& input,
                                   const NavMeshBuildSettings& settings, int x, int z);

}  // namespace engine

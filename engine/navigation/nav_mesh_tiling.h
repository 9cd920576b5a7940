#pragma once
// Cuts a build's input into square tiles on a grid fixed to the world's origin, so that a tile
// keeps its place and its input when geometry elsewhere changes. A tile's input is what reaches
// into it or its border, with its vertices numbered afresh in the order the triangles use them:
// it is bit for bit the same whenever what lies there is.

#include <compare>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

struct NavMeshTileKey {
    int x = 0;
    int z = 0;
    auto operator<=>(const NavMeshTileKey&) const = default;
};

// The tiles a build covers, corners included.
struct NavMeshTileRange {
    NavMeshTileKey min;
    NavMeshTileKey max;
    bool operator==(const NavMeshTileRange&) const = default;
    int Count() const { return (max.x - min.x + 1) * (max.z - min.z + 1); }
};

// The most tiles one mesh may have; Detour shares a polygon reference's bits between the tile
// and the polygon, and 4096 tiles leave 1024 polygons to each.
inline constexpr int kMaxNavMeshTiles = 4096;

struct NavMeshTiling {
    NavMeshTileRange range;
    // Tiles that have any triangles, in key order, with their input.
    std::vector<NavMeshTileKey> keys;
    std::vector<NavMeshBuildInput> inputs;
    std::string error;  // non-empty: too many tiles
};

NavMeshTiling CutIntoTiles(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

}  // namespace engine

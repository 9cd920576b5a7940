#pragma once
// Remembers the tiles of the last navigation mesh build. A surface is rebuilt whenever something
// is built, and what is built changes the input of a few tiles at most: a tile whose input is
// bit for bit the one before keeps its mesh, and only the others go through Recast again.

#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_tiling.h"

namespace engine {

struct NavMeshTile {
    NavMeshTileKey key;
    std::vector<unsigned char> data;  // a Detour tile
    int polygons = 0;
};

struct NavMeshBuildResult {
    std::string error;  // non-empty: the build failed and the last one stands
    int polygons = 0;
};

class NavMeshBuildCache {
public:
    NavMeshBuildResult Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

    // The last successful build: a tile for each that had triangles, in key order (its data is
    // empty where nothing is walkable), the range they lie in and the settings.
    const std::vector<NavMeshTile>& Tiles() const { return tiles_; }
    const NavMeshTileRange& Range() const { return range_; }
    const NavMeshBuildSettings& Settings() const { return settings_; }

private:
    bool valid_ = false;
    NavMeshBuildSettings settings_;
    NavMeshTileRange range_;
    // Parallel to the tiles: their keys, and the input each was built from.
    std::vector<NavMeshTileKey> keys_;
    std::vector<NavMeshBuildInput> inputs_;
    std::vector<NavMeshTile> tiles_;
};

}  // namespace engine

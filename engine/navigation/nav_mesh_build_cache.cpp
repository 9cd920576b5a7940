#include "engine/navigation/nav_mesh_build_cache.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Bits, not values: 0 and -0 compare equal but need not rasterise alike.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

bool SameInput(const NavMeshBuildInput& a, const NavMeshBuildInput& b) {
    if (!SameBits(a.vertices, b.vertices) || a.triangles != b.triangles || a.mayWalk != b.mayWalk ||
        a.obstacles.size() != b.obstacles.size())
        return false;
    for (std::size_t i = 0; i < a.obstacles.size(); ++i) {
        const NavMeshBuildInput::Obstacle& x = a.obstacles[i];
        const NavMeshBuildInput::Obstacle& y = b.obstacles[i];
        if (!SameBits(x.footprint, y.footprint) || !SameBits(x.minY, y.minY) ||
            !SameBits(x.maxY, y.maxY))
            return false;
    }
    return true;
}

bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return SameBits(a.agentRadius, b.agentRadius) && SameBits(a.agentHeight, b.agentHeight) &&
           SameBits(a.agentMaxClimb, b.agentMaxClimb) &&
           SameBits(a.agentMaxSlope, b.agentMaxSlope) && SameBits(a.cellSize, b.cellSize) &&
           SameBits(a.cellHeight, b.cellHeight) && a.tileCells == b.tileCells;
}

NavMeshBuildResult Failed(std::string error) {
    NavMeshBuildResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

NavMeshBuildResult NavMeshBuildCache::Build(const NavMeshBuildInput& input,
                                            const NavMeshBuildSettings& settings) {
    if (input.triangles.empty()) return Failed("there is no static geometry to walk on");
    NavMeshTiling tiling = CutIntoTiles(input, settings);
    if (!tiling.error.empty()) return Failed(std::move(tiling.error));
    const bool sameSettings = valid_ && SameSettings(settings, settings_);

    // Built or kept, per tile of the new tiling; nothing is committed until every tile built.
    std::vector<NavMeshTile> tiles(tiling.keys.size());
    NavMeshBuildResult result;
    for (std::size_t i = 0; i < tiling.keys.size(); ++i) {
        const NavMeshTileKey key = tiling.keys[i];
        const auto old = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (old != keys_.end() && *old == key) {
            const auto j = static_cast<std::size_t>(old - keys_.begin());
            if (sameSettings && SameInput(tiling.inputs[i], inputs_[j])) {
                tiles[i] = tiles_[j];
                result.polygons += tiles[i].polygons;
                continue;
            }
        }
        NavMeshTileResult built = BuildNavMeshTile(tiling.inputs[i], settings, key.x, key.z);
        if (!built.error.empty())
            return Failed(fmt::format("tile ({}, {}): {}", key.x, key.z, built.error));
        tiles[i] = {key, std::move(built.data), built.polygons};
        result.polygons += built.polygons;
    }
    if (result.polygons == 0) return Failed("nothing is walkable for an agent of this size");

    valid_ = true;
    settings_ = settings;
    range_ = tiling.range;
    keys_ = std::move(tiling.keys);
    inputs_ = std::move(tiling.inputs);
    tiles_ = std::move(tiles);
    return result;
}

}  // namespace engine

/*
 * Rebuilds a tiled navigation mesh by making only the tiles whose input or settings changed. Build
 * cuts the input into tiles, copies those that match the last successful build, makes the rest on
 * a few threads and then replaces the cached state as a whole. Every failure returns before that
 * replacement, so the cache describes one complete build. keys_, inputs_ and tiles_ share their
 * indices, and the binary search needs keys_ in ascending order.
 */
#include "engine/navigation/nav_mesh_build_cache.h"

#include <fmt/format.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {
namespace {

// Bits, not values: 0 and -0 compare equal but need not rasterise alike.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty test keeps null data pointers from memcmp, which does not allow them even for size
    // 0.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A level's first build makes every tile; a few threads are enough to share that out.
constexpr std::size_t kMaxBuildThreads = 4;

bool SameBits(float a, float b) {
    // A NaN with the same bits counts as unchanged, where == would call it different each time.
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// Order counts too: the same triangles or obstacles listed differently make the tile build again.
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

// A setting that affects tiles has to be compared here, or tiles built with its old value would be
// kept.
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

// Tiles are built from their own input alone, so they can be built side by side: what comes out
// does not depend on how many threads there are or which finishes first.
std::vector<NavMeshTileResult> BuildTiles(const NavMeshTiling& tiling,
                                          const std::vector<std::size_t>& which,
                                          const NavMeshBuildSettings& settings) {
    std::vector<NavMeshTileResult> built(which.size());
    // Hands each position in `which` to one thread, which writes only that element of `built`, so
    // no lock is needed.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t b = next++; b < which.size(); b = next++) {
            const NavMeshTileKey key = tiling.keys[which[b]];
            built[b] = BuildNavMeshTile(tiling.inputs[which[b]], settings, key.x, key.z);
        }
    };
    // This thread is one of them.
    const std::size_t threads = std::min<std::size_t>(
        {which.size(), std::max(1u, std::thread::hardware_concurrency()), kMaxBuildThreads});
    std::vector<std::thread> helpers;
    // Counts from 1 because the caller works too: 10 tiles on 8 hardware threads give 4 threads,
    // so 3 helpers. One tile or none starts no helper.
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    return built;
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
    std::vector<std::size_t> toBuild;
    for (std::size_t i = 0; i < tiling.keys.size(); ++i) {
        const NavMeshTileKey key = tiling.keys[i];
        const auto old = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (old != keys_.end() && *old == key) {
            const auto j = static_cast<std::size_t>(old - keys_.begin());
            if (sameSettings && SameInput(tiling.inputs[i], inputs_[j])) {
                // Copied, not moved: another tile may still fail, and then the old build has to be
                // intact.
                tiles[i] = tiles_[j];
                continue;
            }
        }
        toBuild.push_back(i);
    }
    std::vector<NavMeshTileResult> built = BuildTiles(tiling, toBuild, settings);
    NavMeshBuildResult result;
    for (std::size_t b = 0; b < toBuild.size(); ++b) {
        const std::size_t i = toBuild[b];
        const NavMeshTileKey key = tiling.keys[i];
        // When several tiles fail, the first in tiling order is reported, whichever thread
        // finished first.
        if (!built[b].error.empty())
            return Failed(fmt::format("tile ({}, {}): {}", key.x, key.z, built[b].error));
        tiles[i] = {key, std::move(built[b].data), built[b].polygons};
    }
    for (const NavMeshTile& tile : tiles) result.polygons += tile.polygons;
    if (result.polygons == 0) return Failed("nothing is walkable for an agent of this size");

    // From here on nothing can fail the build. Old tiles whose key is not in the new tiling
    // disappear with this replacement.
    valid_ = true;
    settings_ = settings;
    range_ = tiling.range;
    keys_ = std::move(tiling.keys);
    inputs_ = std::move(tiling.inputs);
    tiles_ = std::move(tiles);
    return result;
}

}  // namespace engine

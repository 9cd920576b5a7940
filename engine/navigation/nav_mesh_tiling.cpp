/*
 * Splits one build input into a separate input per grid tile. CutIntoTiles measures the triangles,
 * refuses a grid that is too large, then sorts triangles and obstacles into per-tile buckets
 * through ForTilesOver. Last, it copies each bucket that has triangles into an input of its own
 * with compact vertex numbers. Triangles are copied whole, not clipped, so one that crosses a tile
 * edge appears in several inputs.
 */
#include "engine/navigation/nav_mesh_tiling.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Span {
    float min = 0;
    float max = 0;
};

int TileOf(float coordinate, float side) {
    // Rounds down, not towards zero: with a side of 7.2, -1 falls in tile -1. A plain cast would
    // put it in tile 0 along with +1.
    return static_cast<int>(std::floor(coordinate / side));
}

// The tiles, inside `range`, whose area with its border overlaps [x] × [z].
template <class Visit>
void ForTilesOver(Span x, Span z, float side, float border, const NavMeshTileRange& range,
                  Visit&& visit) {
    // Widening the span by the border finds the tiles whose bordered area it touches. With side
    // 7.2 and border 1, a span from 7.5 to 8 widens to 6.5 to 9 and lands in tiles 0 and 1.
    // Clamping to the range keeps the index passed to `visit` inside the buckets.
    const int x0 = std::max(TileOf(x.min - border, side), range.min.x);
    const int x1 = std::min(TileOf(x.max + border, side), range.max.x);
    const int z0 = std::max(TileOf(z.min - border, side), range.min.z);
    const int z1 = std::min(TileOf(z.max + border, side), range.max.z);
    const int columns = range.max.x - range.min.x + 1;
    for (int tz = z0; tz <= z1; ++tz)
        for (int tx = x0; tx <= x1; ++tx) visit((tz - range.min.z) * columns + (tx - range.min.x));
}

}  // namespace

NavMeshTiling CutIntoTiles(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    NavMeshTiling tiling;
    // No triangles is not an error: the result simply has no keys and no inputs.
    if (input.triangles.empty()) return tiling;
    const float side = static_cast<float>(settings.tileCells) * settings.cellSize;
    const float border = static_cast<float>(NavMeshTileBorder(settings)) * settings.cellSize;

    const Vec3 first = input.vertices[static_cast<std::size_t>(input.triangles[0])];
    Span xs{first.x, first.x}, zs{first.z, first.z};
    // Only vertices that some triangle uses count, so an unused one cannot widen the grid.
    for (int index : input.triangles) {
        const Vec3 p = input.vertices[static_cast<std::size_t>(index)];
        xs = {std::min(xs.min, p.x), std::max(xs.max, p.x)};
        zs = {std::min(zs.min, p.z), std::max(zs.max, p.z)};
    }
    // Counted in doubles before any tile index is made an int: a stray vertex far away must not
    // overflow it.
    auto tiles = [side](Span s) {
        return std::floor(static_cast<double>(s.max) / side) -
               std::floor(static_cast<double>(s.min) / side) + 1;
    };
    // Written as a negated <= so that NaN, which fails every comparison, is refused too. A span
    // from 0 to 20 with side 7.2 counts 2 - 0 + 1 = 3 tiles.
    if (!(tiles(xs) * tiles(zs) <= kMaxNavMeshTiles)) {
        tiling.error = fmt::format(
            "the static geometry spans {:.0f} × {:.0f} m, more than {} tiles of {:.1f} m",
            xs.max - xs.min, zs.max - zs.min, kMaxNavMeshTiles, side);
        return tiling;
    }
    tiling.range = {{TileOf(xs.min, side), TileOf(zs.min, side)},
                    {TileOf(xs.max, side), TileOf(zs.max, side)}};

    const auto tileCount = static_cast<std::size_t>(tiling.range.Count());
    // Per tile, the first index of each triangle, and the obstacles.
    std::vector<std::vector<std::size_t>> triangles(tileCount);
    std::vector<std::vector<std::size_t>> obstacles(tileCount);
    for (std::size_t t = 0; t + 2 < input.triangles.size(); t += 3) {
        // Starts inside out, so the first vertex sets both ends.
        Span x{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        Span z = x;
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3 p = input.vertices[static_cast<std::size_t>(input.triangles[t + k])];
            x = {std::min(x.min, p.x), std::max(x.max, p.x)};
            z = {std::min(z.min, p.z), std::max(z.max, p.z)};
        }
        // Goes by the triangle's bounding rectangle, so a slanted one may also be listed in a tile
        // it does not touch. Triangles are added in input order, which fixes their order within
        // each tile.
        ForTilesOver(x, z, side, border, tiling.range,
                     [&](int tile) { triangles[static_cast<std::size_t>(tile)].push_back(t); });
    }
    for (std::size_t o = 0; o < input.obstacles.size(); ++o) {
        const std::vector<Vec2>& footprint = input.obstacles[o].footprint;
        if (footprint.empty()) continue;
        // A footprint's y holds world z.
        Span x{footprint[0].x, footprint[0].x}, z{footprint[0].y, footprint[0].y};
        for (Vec2 p : footprint) {
            x = {std::min(x.min, p.x), std::max(x.max, p.x)};
            z = {std::min(z.min, p.y), std::max(z.max, p.y)};
        }
        ForTilesOver(x, z, side, border, tiling.range,
                     [&](int tile) { obstacles[static_cast<std::size_t>(tile)].push_back(o); });
    }

    // Per tile, the input's vertex -> the tile's; reset after each tile.
    std::vector<int> local(input.vertices.size(), -1);
    const int columns = tiling.range.max.x - tiling.range.min.x + 1;
    const int rows = tiling.range.max.z - tiling.range.min.z + 1;
    for (int index = 0; index < tiling.range.Count(); ++index) {
        // Column by column, so that the keys come in their own order.
        const NavMeshTileKey key{tiling.range.min.x + index / rows,
                                 tiling.range.min.z + index % rows};
        // The buckets lie row by row while the keys run column by column, so the index is worked
        // out again from the key. With 2 columns and 3 rows, index 4 is column 1, row 1, which is
        // bucket 1 * 2 + 1 = 3.
        const auto tile = static_cast<std::size_t>((key.z - tiling.range.min.z) * columns +
                                                   (key.x - tiling.range.min.x));
        // A tile with obstacles alone is left out, as there is nothing in it to cut.
        if (triangles[tile].empty()) continue;
        NavMeshBuildInput& out = tiling.inputs.emplace_back();
        for (std::size_t t : triangles[tile]) {
            for (std::size_t k = 0; k < 3; ++k) {
                const auto vertex = static_cast<std::size_t>(input.triangles[t + k]);
                // A vertex gets its number at first use and is stored once: triangles (7, 3, 9)
                // and (9, 3, 12) become (0, 1, 2) and (2, 1, 3).
                if (local[vertex] < 0) {
                    local[vertex] = static_cast<int>(out.vertices.size());
                    out.vertices.push_back(input.vertices[vertex]);
                }
                out.triangles.push_back(local[vertex]);
            }
            out.mayWalk.push_back(input.mayWalk[t / 3]);
        }
        // Clears just the entries this tile set, so the cost follows the tile's triangles and not
        // the whole input's vertices.
        for (std::size_t t : triangles[tile])
            for (std::size_t k = 0; k < 3; ++k)
                local[static_cast<std::size_t>(input.triangles[t + k])] = -1;
        for (std::size_t o : obstacles[tile]) out.obstacles.push_back(input.obstacles[o]);
        // Pushed once for each input added above, so keys[i] belongs to inputs[i].
        tiling.keys.push_back(key);
    }
    return tiling;
}

}  // namespace engine

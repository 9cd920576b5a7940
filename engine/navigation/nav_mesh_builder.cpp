/*
 * Turns the triangles and obstacles of one tile into a packed Detour tile. Triangles become a
 * height field, then a compact one from which obstacles and a margin along edges are removed, then
 * regions, outlines, polygons and height detail, which Detour packs. Each step reads what an
 * earlier one made, so their order is fixed. The tile is computed with a border of extra cells, so
 * that geometry just outside it counts near its edges. Working data lives in locals, which lets
 * several tiles be built at once.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Recast reports its own failures through the context; pass them on with the build's error.
class BuildContext final : public rcContext {
public:
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // A later error replaces an earlier one; warnings and progress messages are dropped.
        if (category == RC_LOG_ERROR) lastError = message;
    }
};

// Ties Recast's own free function to the pointer type, so that every early return releases what
// was allocated.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavMeshBuildInput& input, int x, int z) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so that rounding does not let an agent go
    // where it cannot fit or step. With cells 0.2 high, a height of 2.1 becomes 11 cells and a
    // climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Recast takes this in cells: 12 world units are 48 cells of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells, so their real size follows cellSize: 64 cells of 0.25
    // cover 4 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = s.tileCells;
    cfg.borderSize = NavMeshTileBorder(s);
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    // Only the height range of these bounds survives; x and z are overwritten below with the
    // tile's square, which depends on the grid and not on the geometry.
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), cfg.bmin, cfg.bmax);
    const float side = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // For 64 cells of 0.25 a side is 16, and a border of 5 cells is 1.25: tile 2 runs from 32 -
    // 1.25 = 30.75 to 48 + 1.25 = 49.25.
    cfg.bmin[0] = static_cast<float>(x) * side - border;
    cfg.bmin[2] = static_cast<float>(z) * side - border;
    cfg.bmax[0] = static_cast<float>(x + 1) * side + border;
    cfg.bmax[2] = static_cast<float>(z + 1) * side + border;
    return cfg;
}

NavMeshTileResult Fail(const std::string& what, const BuildContext& ctx) {
    NavMeshTileResult result;
    result.error = what + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
    return result;
}

}  // namespace

int NavMeshTileBorder(const NavMeshBuildSettings& settings) {
    // The first term has to match walkableRadius, so that erosion from the outer edge stays within
    // the border; 3 cells are added as a margin. A radius of 0.5 with cells of 0.25 gives 2 + 3 =
    // 5.
    return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
}

NavMeshTileResult BuildNavMeshTile(const NavMeshBuildInput& input,
                                   const NavMeshBuildSettings& settings, int x, int z) {
    static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Recast as floats");
    BuildContext ctx;
    // No triangles is no failure: the result has neither data nor an error. MakeConfig reads the
    // first vertex, so this check comes before it.
    if (input.triangles.empty()) return {};
    const rcConfig cfg = MakeConfig(settings, input, x, z);
    const float* verts = &input.vertices[0].x;
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return Fail("the tile is too large for a height field", ctx);
    // Starts as unwalkable because rcMarkWalkableTriangles sets only triangles that are flat
    // enough and leaves the others as they are.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount,
                            input.triangles.data(), triangleCount, areas.data());
    // Triangles that may not be walked on are still rasterised, so they take up space and headroom
    // without becoming floor.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!input.mayWalk[i]) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, input.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return Fail("rasterising the geometry failed", ctx);
    // This filter can make spans walkable, so it runs before the two that take walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Fail("compacting the height field failed", ctx);
    solid.reset();
    // Obstacles go before erosion, so that agents keep their radius away from them too. The
    // height range reaches a climb below the box (the floor it stands on) and a little above
    // (the top of anything thin that merged into the floor).
    for (const NavMeshBuildInput::Obstacle& obstacle : input.obstacles) {
        std::vector<float> poly;
        // The footprint's second coordinate is world z. The y given here has no effect, as the
        // height range is passed separately.
        for (Vec2 p : obstacle.footprint) poly.insert(poly.end(), {p.x, obstacle.minY, p.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(obstacle.footprint.size()),
                             obstacle.minY - settings.agentMaxClimb, obstacle.maxY + 2.0f * cfg.ch,
                             RC_NULL_AREA, *compact);
    }
    // Erosion comes first because the distance field is measured on what remains walkable, and the
    // regions are grown from that field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("splitting the walkable area into regions failed", ctx);

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("tracing the region outlines failed", ctx);
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return Fail("building the polygons failed", ctx);
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return Fail("building the height detail failed", ctx);
    // Ground can be eroded away or too small to keep, which leaves a valid empty tile; Detour
    // would refuse to pack it.
    if (mesh->npolys == 0) return {};
    // Detour's vertex indices have 16 bits, and packing would fail at this count with a less
    // telling error.
    if (mesh->nverts >= 0xffff) return Fail("a tile has too many vertices", ctx);

    // Recast leaves every polygon's flags at 0, which the default query filter rejects.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // The mesh's bounds are those of the tile alone, since rcBuildContours took the border off.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.tileX = x;
    params.tileY = z;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Fail("packing the navigation mesh failed", ctx);

    NavMeshTileResult result;
    // Detour allocated the buffer, so it is copied into the vector and given back with dtFree.
    result.data.assign(data, data + size);
    result.polygons = mesh->npolys;
    dtFree(data);
    return result;
}

}  // namespace engine

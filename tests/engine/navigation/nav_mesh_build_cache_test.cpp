/*
 * Checks that rebuilding a navigation mesh tile by tile gives the same result as building it
 * whole. Tests start from one floor, apply a change to its geometry or settings, and compare the
 * tiles of a cache that was built before with those of a fresh one. A separate test looks at the
 * cutting into tiles, which decides what can be kept. The last one makes builds fail and checks
 * that the earlier tiles survive.
 */
#include "engine/navigation/nav_mesh_build_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/navigation/nav_mesh_tiling.h"

namespace {

using engine::NavMeshBuildInput;
using engine::NavMeshBuildSettings;
using engine::Vec3;

// Cells coarser than a surface's, to keep the builds quick; tiles of 14.4 m.
NavMeshBuildSettings Coarse() {
    // The tile size in cells keeps its default: 48 cells of 0.3 m give the 14.4 m.
    NavMeshBuildSettings settings;
    settings.cellSize = 0.3f;
    return settings;
}

// A 40 × 40 m floor with a 4 m square cut out of its middle: four tiles each way.
NavMeshBuildInput Floor() {
    NavMeshBuildInput input;
    // Two triangles share the diagonal from vertex 0 to vertex 2, and `mayWalk` holds one flag per
    // triangle. The square in the middle is an obstacle with a footprint and a height range, so
    // the floor's triangles stay whole.
    input.vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    input.triangles = {0, 1, 2, 0, 2, 3};
    input.mayWalk = {true, true};
    NavMeshBuildInput::Obstacle box;
    box.footprint = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    box.minY = 0;
    box.maxY = 1;
    input.obstacles.push_back(box);
    return input;
}

// A box's top and sides (no bottom), `min` to `max`, put first in the input as a scene walk
// would put a node that comes before the floor: every later vertex index moves.
void PutBoxFirst(NavMeshBuildInput& in, Vec3 min, Vec3 max) {
    NavMeshBuildInput box;
    // The bits of `i` choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6, for
    // example, is min x, max y, max z.
    for (int i = 0; i < 8; ++i)
        box.vertices.push_back(
            {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    // Counter-clockwise seen from outside: top, then four sides.
    box.triangles = {2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7,
                     4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    // One flag per triangle: 30 indices make 10 triangles, two for the top and eight for the
    // sides.
    box.mayWalk.assign(box.triangles.size() / 3, true);
    const int shift = static_cast<int>(box.vertices.size());
    // Must run before the box's triangles are inserted, or their indices would move too. With 8
    // corners in front, the floor's triangle 0, 1, 2 becomes 8, 9, 10.
    for (int& index : in.triangles) index += shift;
    in.vertices.insert(in.vertices.begin(), box.vertices.begin(), box.vertices.end());
    in.triangles.insert(in.triangles.begin(), box.triangles.begin(), box.triangles.end());
    // Flags go to the front like the triangles, so that each stays paired with its own.
    in.mayWalk.insert(in.mayWalk.begin(), box.mayWalk.begin(), box.mayWalk.end());
}

void ExpectSameTiles(const engine::NavMeshBuildCache& a, const engine::NavMeshBuildCache& b) {
    // Stops here when the counts differ, since the loop reads both lists by the same index. Tiles
    // are paired by position, so both caches must also list them in the same order.
    ASSERT_EQ(a.Tiles().size(), b.Tiles().size());
    EXPECT_EQ(a.Range(), b.Range());
    for (std::size_t i = 0; i < a.Tiles().size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "tile " << a.Tiles()[i].key.x << ", " << a.Tiles()[i].key.z);
        EXPECT_EQ(a.Tiles()[i].key, b.Tiles()[i].key);
        EXPECT_EQ(a.Tiles()[i].polygons, b.Tiles()[i].polygons);
        EXPECT_TRUE(a.Tiles()[i].data == b.Tiles()[i].data);
    }
}

using Change = std::function<void(NavMeshBuildInput&, NavMeshBuildSettings&)>;
struct ChangeCase {
    const char* what;
    Change change;
};

// Each case edits a fresh copy of the floor or its settings. "nothing" covers a rebuild with the
// same input, and the last two change how the tiles are made, not the geometry.
const ChangeCase kChanges[] = {
    {"nothing", [](NavMeshBuildInput&, NavMeshBuildSettings&) {}},
    {"a corner moved",
     [](NavMeshBuildInput& in, auto&) {
         // Both triangles use this corner, so the floor grows from x = 20 towards 24, still within
         // the tile that runs from 14.4 to 28.8.
         in.vertices[2] = {24, 0, 20};
     }},
    {"the obstacle moved",
     [](NavMeshBuildInput& in, auto&) { in.obstacles[0].footprint[1].x = 5; }},
    {"the obstacle gone", [](NavMeshBuildInput& in, auto&) { in.obstacles.clear(); }},
    {"a triangle not walkable", [](NavMeshBuildInput& in, auto&) { in.mayWalk[1] = false; }},
    {"a box put down in a corner",
     [](NavMeshBuildInput& in, auto&) {
         // The box spans 14 to 16 on both axes, so it lies across the tile edges at 14.4.
         PutBoxFirst(in, {14, 0, 14}, {16, 1, 16});
     }},
    {"a wall across tile edges",
     [](NavMeshBuildInput& in, auto&) {
         // From x = -12 to 12 the wall crosses the tile edge at x = 0.
         PutBoxFirst(in, {-12, 0, 6}, {12, 2, 7});
     }},
    {"a wider agent", [](NavMeshBuildInput&, auto& s) { s.agentRadius = 1.5f; }},
    {"smaller tiles", [](NavMeshBuildInput&, auto& s) { s.tileCells = 32; }},
};

// After any change, the tiles kept and rebuilt are those a build from nothing makes.
TEST(NavMeshBuildCache, ARebuildEndsWithTheTilesOfABuildFromNothing) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.what);
        engine::NavMeshBuildCache cache;
        // The first build fills the cache, so the second one has earlier tiles to keep or replace.
        // `fresh` sees only the changed input.
        ASSERT_EQ(cache.Build(Floor(), Coarse()).error, "");
        NavMeshBuildInput changed = Floor();
        NavMeshBuildSettings settings = Coarse();
        c.change(changed, settings);
        const engine::NavMeshBuildResult again = cache.Build(changed, settings);
        engine::NavMeshBuildCache fresh;
        const engine::NavMeshBuildResult full = fresh.Build(changed, settings);
        ASSERT_EQ(again.error, "");
        EXPECT_EQ(again.polygons, full.polygons);
        ExpectSameTiles(cache, fresh);
    }
}

// What a rebuild saves rests on this: a change leaves the input of every tile away from it bit
// for bit as it was, wherever its triangles fall in the input's order.
TEST(NavMeshTiling, AChangeReachesOnlyTheTilesAroundIt) {
    const NavMeshBuildSettings settings = Coarse();
    const float side = static_cast<float>(settings.tileCells) * settings.cellSize;
    // A tile's input reaches past its edges by this border, so a change just outside a tile can
    // still alter it.
    const float reach = static_cast<float>(engine::NavMeshTileBorder(settings)) * settings.cellSize;
    const engine::NavMeshTiling before = engine::CutIntoTiles(Floor(), settings);
    NavMeshBuildInput changed = Floor();
    PutBoxFirst(changed, {14, 0, 14}, {16, 1, 16});
    const engine::NavMeshTiling after = engine::CutIntoTiles(changed, settings);
    // The box lies within the floor's extent, so the set of tiles stays the same and the inputs
    // can be compared index by index. The floor covers tiles -2 to 1 on each axis, 16 in all.
    ASSERT_EQ(before.keys, after.keys);
    ASSERT_EQ(before.keys.size(), 16u);
    int differ = 0;
    for (std::size_t i = 0; i < after.keys.size(); ++i) {
        const engine::NavMeshTileKey key = after.keys[i];
        const float x0 = static_cast<float>(key.x) * side - reach, x1 = x0 + side + 2 * reach;
        const float z0 = static_cast<float>(key.z) * side - reach, z1 = z0 + side + 2 * reach;
        // True when the tile, widened by the border, meets the box's square from 14 to 16.
        const bool near = x0 <= 16 && x1 >= 14 && z0 <= 16 && z1 >= 14;
        const NavMeshBuildInput& a = before.inputs[i];
        const NavMeshBuildInput& b = after.inputs[i];
        // The box in front moves every floor index by 8, so equal triangles here mean that a
        // tile's numbering does not depend on the whole input. Obstacles are compared by count
        // only.
        const bool same = a.vertices.size() == b.vertices.size() &&
                          std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                                     [](Vec3 p, Vec3 q) { return p == q; }) &&
                          a.triangles == b.triangles && a.mayWalk == b.mayWalk &&
                          a.obstacles.size() == b.obstacles.size();
        // Holds both ways: tiles near the box must differ, and the others must be identical.
        EXPECT_EQ(same, !near) << "tile " << key.x << ", " << key.z;
        differ += same ? 0 : 1;
    }
    EXPECT_GE(differ, 1);
}

TEST(NavMeshBuildCache, AFailureNamesItsCauseAndKeepsTheLastTiles) {
    const struct {
        const char* what;
        Change change;
        const char* error;
    } cases[] = {
        {"no geometry", [](NavMeshBuildInput& in, auto&) { in = {}; },
         "no static geometry to walk on"},
        {"every triangle kept off the mesh",
         [](NavMeshBuildInput& in, auto&) { in.mayWalk.assign(in.mayWalk.size(), false); },
         "nothing is walkable for an agent of this size"},
        {"a stray triangle 10 km away",
         [](NavMeshBuildInput& in, auto&) {
             // The floor has vertices 0 to 3, so the new one is number 4. At 14.4 m a tile, 10 km
             // is nearly 700 tiles along each axis.
             in.vertices.push_back({10000, 0, 10000});
             in.triangles.insert(in.triangles.end(), {0, 1, 4});
             in.mayWalk.push_back(true);
         },
         "more than 4096 tiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavMeshBuildCache cache;
        ASSERT_EQ(cache.Build(Floor(), Coarse()).error, "");
        engine::NavMeshBuildCache reference;
        // Built from the plain floor only, it shows what the cache must still hold after the
        // failures.
        reference.Build(Floor(), Coarse());
        NavMeshBuildInput broken = Floor();
        NavMeshBuildSettings settings = Coarse();
        c.change(broken, settings);
        // The second attempt gives the same broken input again: a failed build must not be
        // remembered as done and then pass without an error.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const engine::NavMeshBuildResult result = cache.Build(broken, settings);
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
        ExpectSameTiles(cache, reference);
    }
}

}  // namespace

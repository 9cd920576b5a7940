/*
 * Plans walks over the ground plane with an A* search on a grid, ignoring height except when
 * choosing obstacles. WalkObstacles collects the boxes that block a walker, and the caller passes
 * them to Plan, which has MakeGrid mark the cells they touch and then searches from start to
 * target. The grid, costs, heap and path are reused between searches, so the returned path holds
 * only until the next Plan call.
 */
#include "game/autoplay/pilot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
constexpr float kGroundTop = 0.05f;  // boxes no higher than this are the ground itself
constexpr float kHeadroom = 1.8f;    // boxes starting above this are overhead
constexpr float kMargin = 6.0f;      // room around start and target for going round
// Bounds the memory and time of one search; a larger grid is not built and Plan answers with a
// straight line.
constexpr std::size_t kMaxCells = 400'000;
// Measured as path cost from the start, not as distance from the box.
constexpr float kEscape = 1.2f;  // how far a walker standing in a grown box may go to leave it
// Cells: free, near an obstacle (closer than the walker's girth), or in it.
constexpr unsigned char kNear = 1;
// Must stay greater than kNear, because MakeGrid keeps the stronger mark with std::max, and
// non-zero, because Plan tests for either mark at once.
constexpr unsigned char kSolid = 2;

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

engine::Vec3 PathSearch::Grid::Centre(int x, int z, float y) const {
    return {x0 + (static_cast<float>(x) + 0.5f) * kPathCell, y,
            z0 + (static_cast<float>(z) + 0.5f) * kPathCell};
}
// Positions outside the grid land on its edge cells, so a box beyond the edge still yields valid
// indices; MakeGrid's own distance test then leaves wrongly included cells unmarked.
int PathSearch::Grid::CellX(float x) const {
    return std::clamp(static_cast<int>((x - x0) / kPathCell), 0, w - 1);
}
int PathSearch::Grid::CellZ(float z) const {
    return std::clamp(static_cast<int>((z - z0) / kPathCell), 0, h - 1);
}

void PathSearch::MakeGrid(engine::Vec3 from, engine::Vec3 to,
                          const std::vector<engine::Bounds>& obstacles, float girth) {
    Grid& g = grid_;
    // With from.x 2 and to.x 5 the grid runs from -4 to 11. The extra cell in w and h covers the
    // fraction that the cast cuts off.
    g.x0 = std::min(from.x, to.x) - kMargin;
    g.z0 = std::min(from.z, to.z) - kMargin;
    g.w = static_cast<int>((std::max(from.x, to.x) + kMargin - g.x0) / kPathCell) + 1;
    g.h = static_cast<int>((std::max(from.z, to.z) + kMargin - g.z0) / kPathCell) + 1;
    const std::size_t cells = static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h);
    if (cells > kMaxCells) {
        // An empty grid is the sign to Plan that the area was too large.
        g.blocked.clear();
        return;
    }
    g.blocked.assign(cells, 0);
    for (const engine::Bounds& box : obstacles) {
        // Visits only cells within girth of the box, rather than the whole grid for each obstacle.
        const int x1 = g.CellX(box.min.x - girth), x2 = g.CellX(box.max.x + girth);
        const int z1 = g.CellZ(box.min.z - girth), z2 = g.CellZ(box.max.z + girth);
        for (int z = z1; z <= z2; ++z)
            for (int x = x1; x <= x2; ++x) {
                const engine::Vec3 c = g.Centre(x, z, 0);
                const auto inside = [&](float grow) {
                    return c.x >= box.min.x - grow && c.x <= box.max.x + grow &&
                           c.z >= box.min.z - grow && c.z <= box.max.z + grow;
                };
                auto& cell = g.blocked[static_cast<std::size_t>(g.Index(x, z))];
                // A centre within half a cell of the box means the cell touches it, hence solid;
                // the ring beyond, out to girth, is only near. With box.max.x 3 and girth 0.5, a
                // centre at 3.4 is near unless half a cell reaches that far. A near mark never
                // weakens a solid one left by another box.
                if (inside(kPathCell * 0.5f))
                    cell = kSolid;
                else if (inside(girth))
                    cell = std::max(cell, kNear);
            }
    }
}

void WalkObstacles(engine::Scene& scene, const engine::Node& walker,
                   std::vector<engine::Bounds>& out) {
    out.clear();
    scene.ForEachObjectOfType<engine::Collider>([&](const engine::Collider& collider) {
        if (!collider.IsActiveAndEnabled() || collider.IsTrigger()) return;
        const engine::Rigidbody* body = collider.AttachedRigidbody();
        // The walker's own colliders would otherwise put a blocked patch around its start cell.
        if (body && (&body->GetNode() == &walker || collider.GetNode().IsChildOf(walker))) return;
        const engine::Bounds box = collider.WorldBounds();
        // Heights are absolute, so this takes the floor to lie around y = 0: a beam starting at
        // 1.7 blocks, one starting at 1.8 does not.
        if (box.max.y <= kGroundTop || box.min.y >= kHeadroom) return;
        out.push_back(box);
    });
}

// An empty result has two meanings: the walker is already within reach, or no route was found.
// Callers that care must compare the distance themselves.
const std::vector<engine::Vec3>& PathSearch::Plan(engine::Vec3 from, engine::Vec3 to, float reach,
                                                  const std::vector<engine::Bounds>& obstacles,
                                                  float girth) {
    path_.clear();
    if (Flat(from, to) <= reach) return path_;
    MakeGrid(from, to, obstacles, girth);
    const Grid& g = grid_;
    if (g.blocked.empty()) {  // too far to search: straight there
        path_.push_back(to);
        return path_;
    }
    const int start = g.Index(g.CellX(from.x), g.CellZ(from.z));
    std::vector<float>& cost = cost_;
    std::vector<int>& cameFrom = cameFrom_;
    cost.assign(g.blocked.size(), std::numeric_limits<float>::max());
    cameFrom.assign(g.blocked.size(), -1);
    open_.clear();
    // std::greater turns the standard max-heap into one that yields the lowest estimate first. A
    // cell reached more cheaply is pushed again and its old entry stays; when that one surfaces,
    // it finds no cheaper neighbours and does nothing.
    const auto push = [this](float estimate, int cell) {
        open_.push_back({estimate, cell});
        std::push_heap(open_.begin(), open_.end(), std::greater<>{});
    };
    cost[static_cast<std::size_t>(start)] = 0;
    push(Flat(from, to), start);
    int goal = -1;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<>{});
        const int cell = open_.back().cell;
        open_.pop_back();
        // Undoes the row-by-row index: with w 10, cell 23 is x 3, z 2.
        const int cx = cell % g.w, cz = cell / g.w;
        const engine::Vec3 at = g.Centre(cx, cz, from.y);
        // Ends at a cell within reach, not at the target itself, so a target inside an obstacle
        // can still be approached from its side.
        if (Flat(at, to) <= reach) {
            goal = cell;
            break;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= g.w || nz >= g.h) continue;
                const int next = g.Index(nx, nz);
                // A walker brushing a wall stands in its grown box: it may walk out of it, but
                // no path enters one.
                const bool escaping = g.blocked[static_cast<std::size_t>(cell)] &&
                                      cost[static_cast<std::size_t>(cell)] < kEscape;
                // Solid cells stay closed even to an escaping walker. Near cells open to it only
                // while its current cell is marked and cost less than kEscape to get to; once it
                // stands on a free cell, they are closed again.
                if (g.blocked[static_cast<std::size_t>(next)] == kSolid) continue;
                if (!escaping) {
                    if (g.blocked[static_cast<std::size_t>(next)]) continue;
                    // A diagonal step from (4,4) to (5,5) needs both (5,4) and (4,5) free, or the
                    // walker would clip the obstacle between them.
                    if (dx != 0 && dz != 0 &&
                        (g.blocked[static_cast<std::size_t>(g.Index(nx, cz))] ||
                         g.blocked[static_cast<std::size_t>(g.Index(cx, nz))]))
                        continue;  // no cutting corners
                }
                const float step = (dx != 0 && dz != 0) ? 1.4142f : 1.0f;
                const float c = cost[static_cast<std::size_t>(cell)] + step * kPathCell;
                // Rejecting equal costs too keeps ties from being pushed over and over.
                if (c >= cost[static_cast<std::size_t>(next)]) continue;
                cost[static_cast<std::size_t>(next)] = c;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                push(c + Flat(g.Centre(nx, nz, from.y), to), next);
            }
    }
    if (goal < 0) return path_;
    // Follows the links back from the goal and leaves out the start cell, so the first waypoint is
    // already a step away. If the start cell's centre is itself within reach, the path comes out
    // empty.
    for (int cell = goal; cell != start && cell >= 0;
         cell = cameFrom[static_cast<std::size_t>(cell)])
        path_.push_back(g.Centre(cell % g.w, cell / g.w, from.y));
    std::reverse(path_.begin(), path_.end());
    return path_;
}

}  // namespace game

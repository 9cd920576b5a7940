#include "game/autoplay/pilot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
constexpr float kGroundTop = 0.05f;  // boxes no higher than this are the ground itself
constexpr float kHeadroom = 1.8f;    // boxes starting above this are overhead
constexpr float kMargin = 6.0f;      // room around start and target for going round
constexpr std::size_t kMaxCells = 400'000;
constexpr float kEscape = 1.2f;  // how far a walker standing in a grown box may go to leave it
// Cells: free, near an obstacle (closer than the walker's girth), or in it.
constexpr unsigned char kNear = 1;
constexpr unsigned char kSolid = 2;

struct Grid {
    float x0, z0;
    int w, h;
    std::vector<unsigned char> blocked;

    int Index(int x, int z) const { return z * w + x; }
    engine::Vec3 Centre(int x, int z, float y) const {
        return {x0 + (static_cast<float>(x) + 0.5f) * kPathCell, y,
                z0 + (static_cast<float>(z) + 0.5f) * kPathCell};
    }
    int CellX(float x) const {
        return std::clamp(static_cast<int>((x - x0) / kPathCell), 0, w - 1);
    }
    int CellZ(float z) const {
        return std::clamp(static_cast<int>((z - z0) / kPathCell), 0, h - 1);
    }
};

Grid MakeGrid(engine::Vec3 from, engine::Vec3 to, const std::vector<engine::Bounds>& obstacles,
              float girth) {
    Grid g;
    g.x0 = std::min(from.x, to.x) - kMargin;
    g.z0 = std::min(from.z, to.z) - kMargin;
    g.w = static_cast<int>((std::max(from.x, to.x) + kMargin - g.x0) / kPathCell) + 1;
    g.h = static_cast<int>((std::max(from.z, to.z) + kMargin - g.z0) / kPathCell) + 1;
    g.blocked.assign(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h), 0);
    for (const engine::Bounds& box : obstacles) {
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
                if (inside(kPathCell * 0.5f))
                    cell = kSolid;
                else if (inside(girth))
                    cell = std::max(cell, kNear);
            }
    }
    return g;
}

float Flat(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

std::vector<engine::Bounds> WalkObstacles(engine::Scene& scene, const engine::Node& walker) {
    std::vector<engine::Bounds> boxes;
    for (const engine::Collider* collider : scene.FindObjectsOfType<engine::Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->IsTrigger()) continue;
        const engine::Rigidbody* body = collider->AttachedRigidbody();
        if (body && (&body->GetNode() == &walker || collider->GetNode().IsChildOf(walker)))
            continue;
        const engine::Bounds box = collider->WorldBounds();
        if (box.max.y <= kGroundTop || box.min.y >= kHeadroom) continue;
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<engine::Vec3> PlanPath(engine::Vec3 from, engine::Vec3 to, float reach,
                                   const std::vector<engine::Bounds>& obstacles, float girth) {
    if (Flat(from, to) <= reach) return {};
    const Grid g = MakeGrid(from, to, obstacles, girth);
    if (g.blocked.size() > kMaxCells) return {to};
    const int start = g.Index(g.CellX(from.x), g.CellZ(from.z));
    std::vector<float> cost(g.blocked.size(), std::numeric_limits<float>::max());
    std::vector<int> cameFrom(g.blocked.size(), -1);
    using Entry = std::pair<float, int>;  // estimated total, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0;
    open.push({Flat(from, to), start});
    int goal = -1;
    while (!open.empty()) {
        const int cell = open.top().second;
        open.pop();
        const int cx = cell % g.w, cz = cell / g.w;
        const engine::Vec3 at = g.Centre(cx, cz, from.y);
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
                if (g.blocked[static_cast<std::size_t>(next)] == kSolid) continue;
                if (!escaping) {
                    if (g.blocked[static_cast<std::size_t>(next)]) continue;
                    if (dx != 0 && dz != 0 &&
                        (g.blocked[static_cast<std::size_t>(g.Index(nx, cz))] ||
                         g.blocked[static_cast<std::size_t>(g.Index(cx, nz))]))
                        continue;  // no cutting corners
                }
                const float step = (dx != 0 && dz != 0) ? 1.4142f : 1.0f;
                const float c = cost[static_cast<std::size_t>(cell)] + step * kPathCell;
                if (c >= cost[static_cast<std::size_t>(next)]) continue;
                cost[static_cast<std::size_t>(next)] = c;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                open.push({c + Flat(g.Centre(nx, nz, from.y), to), next});
            }
    }
    if (goal < 0) return {};
    std::vector<engine::Vec3> path;
    for (int cell = goal; cell != start && cell >= 0;
         cell = cameFrom[static_cast<std::size_t>(cell)])
        path.push_back(g.Centre(cell % g.w, cell / g.w, from.y));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace game

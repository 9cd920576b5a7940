#pragma once
// Paths for the pilot across the ground: a grid search around the solid things in the way
// (their boxes grown by the player's girth), from where the player stands to any free spot
// within reach of the target.

#include <vector>

#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

inline constexpr float kPathCell = 0.2f;

// Fills `out` with the ground-level boxes of the solid colliders in the scene that a walker on
// the ground meets, leaving out those that move with `walker` (its own body).
void WalkObstacles(engine::Scene& scene, const engine::Node& walker,
                   std::vector<engine::Bounds>& out);

// The grid search, keeping its grid, costs and queue from one plan to the next so that
// planning again (twice a second while walking) stays off the heap.
class PathSearch {
public:
    // Points to walk through, the last within `reach` of `to`; empty when no way is found (or
    // none is needed: `from` is within reach already). `girth` grows every obstacle on all
    // sides. The points stay valid until the next Plan.
    const std::vector<engine::Vec3>& Plan(engine::Vec3 from, engine::Vec3 to, float reach,
                                          const std::vector<engine::Bounds>& obstacles,
                                          float girth);

private:
    struct Open {
        float estimate;
        int cell;
        bool operator>(const Open& other) const {
            return estimate != other.estimate ? estimate > other.estimate : cell > other.cell;
        }
    };
    // Cells of kPathCell on the ground, each free, near an obstacle or in one.
    struct Grid {
        float x0 = 0, z0 = 0;
        int w = 0, h = 0;
        std::vector<unsigned char> blocked;

        int Index(int x, int z) const { return z * w + x; }
        engine::Vec3 Centre(int x, int z, float y) const;
        int CellX(float x) const;
        int CellZ(float z) const;
    };
    void MakeGrid(engine::Vec3 from, engine::Vec3 to, const std::vector<engine::Bounds>& obstacles,
                  float girth);

    Grid grid_;
    std::vector<float> cost_;
    std::vector<int> cameFrom_;
    std::vector<Open> open_;  // a heap
    std::vector<engine::Vec3> path_;
};

}  // namespace game

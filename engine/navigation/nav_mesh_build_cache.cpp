#include "engine/navigation/nav_mesh_build_cache.h"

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
           SameBits(a.cellHeight, b.cellHeight);
}

}  // namespace

NavMeshBuildResult NavMeshBuildCache::Build(NavMeshBuildInput input,
                                            const NavMeshBuildSettings& settings) {
    if (valid_ && SameSettings(settings, settings_) && SameInput(input, input_)) return result_;
    result_ = BuildNavMesh(input, settings);
    input_ = std::move(input);
    settings_ = settings;
    valid_ = true;
    return result_;
}

}  // namespace engine

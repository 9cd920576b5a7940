#pragma once
// Queries on the navigation mesh of the current engine (built by a NavMeshSurface).

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // the path reaches the destination
    PathPartial,   // the destination cannot be reached; the path ends as near to it as it can
    PathInvalid    // no path: no mesh, no destination, or nothing walkable near it
};

template <>
struct EnumTraits<NavMeshPathStatus> {
    static constexpr std::string_view kName = "NavMeshPathStatus";
    static constexpr EnumEntry<NavMeshPathStatus> kEntries[] = {
        {NavMeshPathStatus::PathComplete, "PathComplete"},
        {NavMeshPathStatus::PathPartial, "PathPartial"},
        {NavMeshPathStatus::PathInvalid, "PathInvalid"}};
};

class NavMesh {
public:
    static bool Exists();
    // The nearest point of the mesh within maxDistance of `position`.
    static std::optional<Vec3> SamplePosition(Vec3 position, float maxDistance);
    // The corners of the shortest path from `from` to `to` (both ends included), as an agent
    // would walk it. Both ends are first moved onto the mesh, as SetDestination does.
    static NavMeshPathStatus CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
};

}  // namespace engine

/*
 * Forwards each static query to the NavigationWorld service of the current engine; nothing is
 * stored here, so the answers follow that world's state and there has to be a current engine.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/navigation_world.h"
#include "engine/runtime/engine.h"

namespace engine {

bool NavMesh::Exists() {
    return Engine::Current().GetService<NavigationWorld>().HasNavMesh();
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 position, float maxDistance) {
    return Engine::Current().GetService<NavigationWorld>().SamplePosition(position, maxDistance);
}

NavMeshPathStatus NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
    return Engine::Current().GetService<NavigationWorld>().CalculatePath(from, to, corners);
}

}  // namespace engine

/*
 * Registers NavMeshObstacle with the component registry; its behaviour is in the header.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshObstacle)

}  // namespace engine

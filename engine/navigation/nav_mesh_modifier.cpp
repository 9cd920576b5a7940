/*
 * Registers NavMeshModifier with the component registry; its behaviour is in the header.
 */
#include "engine/navigation/nav_mesh_modifier.h"

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshModifier)

}  // namespace engine

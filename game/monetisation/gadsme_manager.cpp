/*
 * Registers the component with the engine; its hooks do nothing.
 */
#include "game/monetisation/gadsme_manager.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GadsmeManager)

}  // namespace game

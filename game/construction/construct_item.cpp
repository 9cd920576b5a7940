#include "game/construction/construct_item.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/construction/construct_item_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructItem)

}  // namespace game

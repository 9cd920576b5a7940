#include "game/construction/construct_item_ui.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructItemUI)

}  // namespace game

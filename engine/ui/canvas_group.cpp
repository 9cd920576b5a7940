/*
 * Registers the canvas group and mask components defined in the header.
 */
#include "engine/ui/canvas_group.h"

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)
ENGINE_REGISTER_COMPONENT(RectMask)

}  // namespace engine

#include "game/production/collect_trigger.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CollectTrigger)

}  // namespace game

/*
 * Registers the soldier's controller; its own overrides sit inline in the class and start work
 * without an energy check.
 */
#include "game/bots/universal_soldier_controller.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UniversalSoldierController)

}  // namespace game

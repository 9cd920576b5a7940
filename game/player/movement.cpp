/*
 * Adds movementVector times the frame time to the node's position each frame, so speed does not
 * depend on frame rate.
 */
#include "game/player/movement.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Movement)

void Movement::OnUpdate() {
    engine::Node& node = GetNode();
    node.SetPosition(node.Position() + movementVector * engine::Time::DeltaTime());
}

}  // namespace game

/*
 * Announces the finished construction from OnCreate rather than OnEnable, so that showing the
 * object again does not repeat it.
 */
#include "game/construction/complete_level_node.h"

#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CompleteLevelNode)

void CompleteLevelNode::OnCreate() {
    Bus().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

}  // namespace game

#include "game/construction/complete_level_node.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CompleteLevelNode)

void CompleteLevelNode::OnCreate() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

}  // namespace game

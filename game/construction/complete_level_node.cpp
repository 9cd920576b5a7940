#include "game/construction/complete_level_node.h"

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/object.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CompleteLevelNode)

void CompleteLevelNode::OnCreate() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

void CompleteLevelNode::OnEnable() {
    if (!_camera) return;
    CameraSwitcher::Register(_camera);
    CameraSwitcher::SwitchCamera(_camera, [camera = engine::Weak<engine::VirtualCamera>(_camera)] {
        if (camera) CameraSwitcher::Unregister(camera.Get());
    });
}

}  // namespace game

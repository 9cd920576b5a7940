#include "game/construction/complete_level_node.h"

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/object.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CompleteLevelNode)

void ShowFinishedLevelView(engine::VirtualCamera& camera) {
    CameraSwitcher::Register(&camera);
    CameraSwitcher::SwitchCamera(&camera, [view = engine::Weak<engine::VirtualCamera>(&camera)] {
        if (view) CameraSwitcher::Unregister(view.Get());
    });
}

void CompleteLevelNode::OnCreate() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

void CompleteLevelNode::OnEnable() {
    if (_camera) ShowFinishedLevelView(*_camera);
}

}  // namespace game

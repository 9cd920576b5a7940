#include "game/bots/bots_navigation.h"

#include "engine/events/event_bus.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotsNavigation)

void BotsNavigation::OnCreate() {
    if (!_surface) _surface = GetNode().GetComponent<engine::NavMeshSurface>();
}

void BotsNavigation::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ON_LEVEL_LOADED, this, &BotsNavigation::Rebuild);
    bus.AddListener(MessagesKeys::ON_ITEM_BUILT, this, &BotsNavigation::Rebuild);
    // Shown again (a demolition hides the bots' objects): its mesh went with it, and the stage
    // may have changed meanwhile.
    if (IsStarted()) Rebuild();
}

void BotsNavigation::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ON_LEVEL_LOADED, this, &BotsNavigation::Rebuild);
    bus.RemoveListener(MessagesKeys::ON_ITEM_BUILT, this, &BotsNavigation::Rebuild);
}

void BotsNavigation::Rebuild() {
    if (_surface) _surface->RequestBuild();
}

}  // namespace game

#include "game/economy/auction_starter.h"

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/construction/complete_level_node.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AuctionStarter)

void AuctionStarter::OnCreate() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::START_AUCTION);
}

void AuctionStarter::OnEnable() {
    if (_camera) ShowFinishedLevelView(*_camera);
}

}  // namespace game

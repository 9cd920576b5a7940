/*
 * Sends the auction's start message when the component is created, and leaves the rest to its base
 * class.
 */
#include "game/economy/auction_starter.h"

#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AuctionStarter)

void AuctionStarter::OnCreate() {
    Bus().Broadcast(MessagesKeys::START_AUCTION);
}

}  // namespace game

#include "game/economy/buyable_bot.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_world_canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableBot)

void BuyableBot::OnEnable() {
    BuyableObject::OnEnable();
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &BuyableBot::ResetBot);
}

void BuyableBot::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &BuyableBot::ResetBot);
}

void BuyableBot::Activate() {
    SetShown(_hideObject, true);
}

void BuyableBot::Dectivate() {
    SetShown(_hideObject, false);
}

void BuyableBot::OnBuy() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::ACTIVATE_NEXT_BOT, false);
}

}  // namespace game

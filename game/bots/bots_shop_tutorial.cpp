/*
 * On enable it either completes the construct node at once or subscribes to the free button and
 * broadcasts the bot and arrow cues; the click then stops the arrow and completes the node.
 * listening_ mirrors the subscription, so it is added and removed in pairs.
 */
#include "game/bots/bots_shop_tutorial.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/bots/bot_free_button.h"
#include "game/construction/construct_node.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotsShopTutorial)

void BotsShopTutorial::OnCreate() {
    _node = GetNode().GetComponent<ConstructNode>();
}

void BotsShopTutorial::OnEnable() {
    if (DataController::Level() != 0 || engine::Storage::Prefs().HasKey(kFirstFreeKey)) {
        if (_node) _node->TryComplete();
        return;
    }
    // Keeps a repeated enable from adding the handler twice.
    if (_buyBotButton && !listening_) {
        _buyBotButton->OnButtonClicked.Add(this, &BotsShopTutorial::OnBotBought);
        listening_ = true;
    }
    auto& bus = engine::EventBus::Instance();
    bus.Broadcast(MessagesKeys::ACTIVATE_NEXT_BOT, true);
    bus.Broadcast(MessagesKeys::START_ARROW_POINTING, _botsShopPoint);
}

void BotsShopTutorial::OnDisable() {
    if (listening_ && _buyBotButton)
        _buyBotButton->OnButtonClicked.Remove(this, &BotsShopTutorial::OnBotBought);
    listening_ = false;
}

void BotsShopTutorial::OnBotBought() {
    // The handler detaches itself before completing the node, so a further click does not run it
    // again and OnDisable finds nothing left to remove.
    if (listening_ && _buyBotButton)
        _buyBotButton->OnButtonClicked.Remove(this, &BotsShopTutorial::OnBotBought);
    listening_ = false;
    engine::EventBus::Instance().Broadcast(MessagesKeys::STOP_ARROW_POINTING);
    if (_node) _node->TryComplete();
}

}  // namespace game

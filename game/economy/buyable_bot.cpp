#include "game/economy/buyable_bot.h"

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/bots/bot_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_world_canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableBot)

void BuyableBot::OnCreate() {
    BuyableObject::OnCreate();
    if (_botController) _botController->SetId(_id);
}

void BuyableBot::OnEnable() {
    BuyableObject::OnEnable();
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &BuyableBot::ResetBot);
    // On the next frame: the bot below is enabled by then.
    if (loadedWhileHidden_) Invoke(0, [this] { StartRestoredBot(); });
}

void BuyableBot::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &BuyableBot::ResetBot);
}

bool BuyableBot::IsOffered() const {
    return _hideObject && _hideObject->ActiveSelf();
}

void BuyableBot::ResetBot() {
    if (_botController) _botController->ResetForNextLevel();
    ResetObject();
    SetShown(_objectToBuy, false);
    SetShown(_placeHolder, true);
}

void BuyableBot::Activate() {
    SetShown(_hideObject, true);
}

void BuyableBot::Dectivate() {
    SetShown(_hideObject, false);
}

void BuyableBot::OnActivate() {
    Activate();
    if (startOnLoad_) return;
    startOnLoad_ = true;
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_LEVEL_LOADED, this,
                                             &BuyableBot::StartBotOnLoad);
}

// Heard also while the spot is hidden (the listener stays from the restore until the bot has
// started), so a level that loads meanwhile is not missed.
void BuyableBot::StartBotOnLoad() {
    if (IsActiveAndEnabled())
        StartRestoredBot();
    else
        loadedWhileHidden_ = true;
}

// Once per restore: a later level load (the next stage) must not start a bot sold off by it.
void BuyableBot::StartRestoredBot() {
    if (!startOnLoad_) return;
    startOnLoad_ = false;
    loadedWhileHidden_ = false;
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_LEVEL_LOADED, this,
                                                &BuyableBot::StartBotOnLoad);
    if (_botController && _isBought) _botController->Activate();
}

void BuyableBot::OnBuy() {
    if (_botController) _botController->Activate();
    engine::EventBus::Instance().Broadcast(MessagesKeys::ACTIVATE_NEXT_BOT, false);
}

}  // namespace game

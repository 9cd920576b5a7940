#include "game/bots/bots_booster_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/building_bot_controller.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/popup_boosters_canvas.h"
#include "game/ui/vfx_universal.h"
#include "game/ui/visual_effect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotsBoosterController)

void BotsBoosterController::OnCreate() {
    if (DataController::IsConverterBought(0)) {
        StartRoutine(OfferLater());
        return;
    }
    // Kept while disabled: the first offer is made once per creation whatever happens meanwhile.
    waitingForConverter_ = true;
    Bus().AddListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                      &BotsBoosterController::OnConverterBought);
}

void BotsBoosterController::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                      &BotsBoosterController::OnBoosterStateChanged);
}

void BotsBoosterController::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, this,
                         &BotsBoosterController::OnBoosterStateChanged);
}

void BotsBoosterController::OnConverterBought(int id) {
    if (id != 0 || !waitingForConverter_) return;
    waitingForConverter_ = false;
    Bus().RemoveListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                         &BotsBoosterController::OnConverterBought);
    StartRoutine(OfferLater());
}

engine::Routine BotsBoosterController::OfferLater() {
    co_await engine::WaitSeconds{kOfferDelay};
    // The panel drops an offer it has no room for (before the booster tutorial, or with the
    // most boosters up), and this one is made once: it waits for room rather than be lost.
    const engine::Weak<PopupBoostersCanvas> panel =
        GetScene().FindObjectOfType<PopupBoostersCanvas>(true);
    while (panel && !panel->HasRoom()) co_await engine::WaitSeconds{kRoomPoll};
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::Bots);
}

void BotsBoosterController::OnBoosterStateChanged(BoostType type, bool state) {
    if (type != BoostType::Bots) return;
    if (state)
        StartBoost();
    else
        EndBoost();
}

void BotsBoosterController::StartBoost() {
    if (boosting_) return;
    boosting_ = true;
    Bus().Broadcast(MessagesKeys::SPEED_UP_CONVEER, kConveerSpeedUp);
    const engine::Vec3 at = _player ? _player->Position() : GetNode().Position();
    VFXUniversal::Effect(VisualEffectEnum::Puff360).SetPosition(at).Play();
    for (BuildingBotController* bot : _bots) {
        if (!bot) continue;
        engine::Node& node = bot->GetNode();
        node.SetPosition(at);
        node.SetActive(true);
        bot->MoveForBooster();
    }
}

void BotsBoosterController::EndBoost() {
    if (!boosting_) return;
    boosting_ = false;
    Bus().Broadcast(MessagesKeys::SPEED_DOWN_CONVEER, kConveerSpeedUp);
    for (BuildingBotController* bot : _bots) {
        if (!bot) continue;
        // Parts carried by a bot that goes away return to their pools, not into thin air.
        if (auto* stack = bot->GetNode().GetComponent<BotCollectionController>())
            stack->ResetCollectedParts();
        bot->GetNode().SetActive(false);
    }
}

}  // namespace game

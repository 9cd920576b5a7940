/*
 * Holds a converting bot back until its converters are bought. Activate moves the bot at once if
 * they are, and otherwise subscribes to the purchase event; OnConverterBought ends the wait and
 * goes through the same MoveIfCan. waiting_ mirrors the subscription, which is also dropped on
 * disable.
 */
#include "game/bots/converting_bot_controller.h"

#include "engine/events/event_bus.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConvertingBotController)

namespace {
// Whether the converters bot `id` feeds are all bought; false for ids that feed none.
bool ConvertersReady(int id) {
    if (id == 0) return DataController::IsConverterBought(0);
    if (id == 1)
        return DataController::IsConverterBought(0) && DataController::IsConverterBought(1);
    return false;
}
}  // namespace

void ConvertingBotController::Activate() {
    if (ConvertersReady(_id)) {
        MoveIfCan();
        return;
    }
    if (_id != 0 && _id != 1) return;
    // Activate may run again during the wait; the flag keeps the listener from being added twice.
    if (!waiting_)
        engine::EventBus::Instance().AddListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                                                 &ConvertingBotController::OnConverterBought);
    waiting_ = true;
}

void ConvertingBotController::OnConverterBought(int id) {
    // The converter named by the event is taken as bought, and only the other one is looked up.
    // For bot 1, id 1 arriving before converter 0 is bought leaves it waiting; id 0 later finds
    // converter 1 bought and starts it.
    const bool ready =
        (_id == 0 && id == 0) || (_id == 1 && ((id == 1 && DataController::IsConverterBought(0)) ||
                                               (id == 0 && DataController::IsConverterBought(1))));
    if (!ready) return;
    // The wait ends before the move, so further purchases don't start the bot again.
    StopWaiting();
    MoveIfCan();
}

void ConvertingBotController::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_CONVERTER_BOUGHT_ID, this,
                                                &ConvertingBotController::OnConverterBought);
}

void ConvertingBotController::OnDisable() {
    BotController::OnDisable();
    StopWaiting();
}

void ConvertingBotController::MoveIfCan() {
    // A tired bot stays put even though its converters are ready; one without an energy controller
    // may move.
    if (!_energyController || !_energyController->IsTired()) Move();
}

void ConvertingBotController::OnTriggerEnter(engine::Collider& other) {
    if (_energyController && _energyController->IsTired() && IsPlayer(other))
        _energyController->EnableRefuel();
}

void ConvertingBotController::OnTriggerExit(engine::Collider& other) {
    if (_energyController && IsPlayer(other)) _energyController->DisableRefuel();
}

}  // namespace game

/*
 * Runs the countdown of a bot's work period and keeps the remaining seconds in DataController
 * under the bot's id. StartCountDown picks the length, the CountDown routine shows and saves each
 * second, and its end runs the callback it was given. A click on the refuel button goes to the
 * controller. The id must be set before energy is read or saved, since it selects the stored
 * value.
 */
#include "game/bots/bot_energy_controller.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bots/bot_controller.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotEnergyController)

namespace {
void Show(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

void BotEnergyController::OnCreate() {
    _workTime = AnalyticsManager::Instance().BotsTime();
    // The text's parent is what gets shown and hidden, so anything else under that parent goes
    // with it.
    if (_timerText) _timerObject = _timerText->GetNode().Parent();
    if (!_controller) _controller = GetNode().GetComponent<BotController>();
    if (_controller) id_ = _controller->Id();
    if (_refuelObject) refuelButton_ = _refuelObject->GetComponent<engine::Button>();
    shown_.reserve(8);
}

void BotEnergyController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &BotEnergyController::OnNextLevel);
    if (refuelButton_) refuelButton_->OnClick().Add(this, &BotEnergyController::OnRefuelClicked);
}

void BotEnergyController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                                &BotEnergyController::OnNextLevel);
    if (refuelButton_) refuelButton_->OnClick().Remove(this, &BotEnergyController::OnRefuelClicked);
}

void BotEnergyController::OnRefuelClicked() {
    DisableRefuel();
    if (_controller) _controller->ShowRewardAndMove();
}

bool BotEnergyController::IsTired() const {
    return Energy() == 0;
}

int BotEnergyController::Energy() const {
    return DataController::GetBotEnergy(id_);
}

bool BotEnergyController::IsCounting() const {
    return countdown_ && GetScene().GetEngine().Routines().IsRunning(countdown_);
}

void BotEnergyController::StartCountDown(std::function<void()> callback) {
    const int stored = Energy();
    // Only a remainder strictly between 0 and the work time is resumed. With a work time of 120, a
    // stored 45 gives 45, while -1, 0 and 120 all give 120.
    const int period = stored > 0 && stored < _workTime ? stored : _workTime;
    // Ends an earlier countdown first; otherwise two routines would save under the same id.
    StopCountDown();
    Show(_timerObject, true);
    countdown_ = StartRoutine(CountDown(period, std::move(callback)));
}

void BotEnergyController::StopCountDown() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
}

engine::Routine BotEnergyController::CountDown(int period, std::function<void()> callback) {
    int t = period;
    SetTimerValue(t);
    DataController::SaveBotEnergy(id_, t);
    while (t > 0) {
        co_await engine::WaitSeconds{1.0f};
        --t;
        SetTimerValue(t);
        DataController::SaveBotEnergy(id_, t);
    }
    // Zero is already saved here, so for this last second the bot reads as tired while still
    // counting.
    co_await engine::WaitSeconds{1.0f};
    Show(_timerObject, false);
    // Cleared before the callback, so IsCounting is false inside it and a countdown started from
    // there keeps its new handle.
    countdown_ = {};
    if (callback) callback();
}

void BotEnergyController::EnableRefuel() {
    Show(_refuelObject, true);
}

void BotEnergyController::DisableRefuel() {
    Show(_refuelObject, false);
}

void BotEnergyController::DisableTimer() {
    Show(_timerObject, false);
}

void BotEnergyController::SetTimerValue(int seconds) {
    SetTimerValue(seconds / 60, seconds % 60);
}

void BotEnergyController::SetTimerValue(int minutes, int seconds) {
    shown_ = std::to_string(minutes);
    // Pads the seconds to two digits: 65 arrives as 1 and 5 and reads "1:05", 75 reads "1:15".
    shown_ += seconds > 9 ? ":" : ":0";
    shown_ += std::to_string(seconds);
    if (_timerText) _timerText->SetText(shown_);
}

void BotEnergyController::OnNextLevel() {
    // Stopped before the save, as a running countdown would overwrite the -1 on its next tick.
    StopCountDown();
    DataController::SaveBotEnergy(id_, -1);
    DisableRefuel();
    DisableTimer();
}

}  // namespace game

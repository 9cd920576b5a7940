/*
 * Paces interstitials with two routines: a periodic loop that requests one per interval, and a
 * one-second countdown that locks out sale interstitials until it reaches zero. A request from
 * either side restarts the countdown, and one from a sale also restarts the loop. Bus messages
 * trigger the sale request and the full reset.
 */
#include "game/monetisation/interstitials_controller.h"

#include <string>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/ads/ads_manager.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InterstitialsController)

void InterstitialsController::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::SHOW_SELL_INTER, this,
                    &InterstitialsController::ShowSellInterIfCan);
    bus.AddListener(MessagesKeys::RESET_INTERS_INTERVALS, this,
                    &InterstitialsController::ResetIntervals);
}

void InterstitialsController::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::SHOW_SELL_INTER, this,
                       &InterstitialsController::ShowSellInterIfCan);
    bus.RemoveListener(MessagesKeys::RESET_INTERS_INTERVALS, this,
                       &InterstitialsController::ResetIntervals);
}

void InterstitialsController::OnStart() {
    _interval = AnalyticsManager::Instance().IntInterval();
    engine::log::Info("InterstitialsController {}", _interval);
    // A negative value would skip the countdown loop and leave _sellInterTime below 0, and the !=
    // 0 test would then refuse every sale.
    if (_sellInterval < 0) {
        engine::log::Error("{}: _sellInterval is {}, below 0; sales are not locked",
                           GetNode().Path(), _sellInterval);
        _sellInterval = 0;
    }
    _intervalCor = StartRoutine(ShowIntersWithInteral(static_cast<float>(_interval)));
    _countDownCor = StartRoutine(CountDown(_sellInterval));
}

engine::Routine InterstitialsController::ShowIntersWithInteral(float interval) {
    while (true) {
        co_await engine::WaitSeconds{interval};
        // An interval of 60 gives the placement "Every60sec". Only the countdown is restarted
        // here, since this loop already begins its next full wait.
        AdsManager::Instance().ShowInter("Every" + std::to_string(_interval) + "sec");
        if (_countDownCor) RestartCountDown();
    }
}

engine::Routine InterstitialsController::CountDown(int time) {
    // The lock is set in full, then drops by one each second: 30 reaches 0 after 30 one-second
    // waits.
    _sellInterTime = time;
    while (_sellInterTime > 0) {
        co_await engine::WaitSeconds{1.0f};
        --_sellInterTime;
    }
}

void InterstitialsController::RestartPeriodic() {
    // The old routine is stopped first, or two loops would request interstitials side by side.
    StopRoutine(_intervalCor);
    _intervalCor = StartRoutine(ShowIntersWithInteral(static_cast<float>(_interval)));
}

void InterstitialsController::RestartCountDown() {
    StopRoutine(_countDownCor);
    _countDownCor = StartRoutine(CountDown(_sellInterval));
}

void InterstitialsController::ShowSellInterIfCan() {
    if (_sellInterTime != 0) return;
    AdsManager::Instance().ShowInter("Sell");
    if (_intervalCor) RestartPeriodic();
    RestartCountDown();
}

void InterstitialsController::ResetIntervals() {
    // The handles are empty until a routine has been started, so a reset that arrives before
    // OnStart starts nothing early.
    if (_intervalCor) RestartPeriodic();
    if (_countDownCor) RestartCountDown();
}

}  // namespace game

/*
 * Runs the promotion timetable as routines. OnStart loads the timings and starts CheckCor, which
 * either begins the cycles or, with the global map open, hands over to a one-time listener that
 * begins them when the map closes.
 */
#include "game/monetisation/cross_promo_manager.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CrossPromoManager)

void CrossPromoManager::OnStart() {
    // These values overwrite the reflected ones, so the tuning must be set before this component
    // starts.
    const AnalyticsManager& settings = AnalyticsManager::Instance();
    _interval = static_cast<float>(settings.PromoInterval());
    _showingTime = static_cast<float>(settings.PromoTime());
    _showOnce = settings.PromoOnce();
    StartRoutine(CheckCor());
}

void CrossPromoManager::OnDisable() {
    ListenForMapClose(false);
}

void CrossPromoManager::ListenForMapClose(bool listen) {
    // _waitingForMap mirrors the registration, so repeated calls neither add the listener twice
    // nor remove one that is absent.
    if (listen == _waitingForMap) return;
    _waitingForMap = listen;
    auto& bus = engine::EventBus::Instance();
    if (listen)
        bus.AddListener(MessagesKeys::ON_GLOBAL_MAP_CLOSED, this,
                        &CrossPromoManager::OnGlobalMapClosed);
    else
        bus.RemoveListener(MessagesKeys::ON_GLOBAL_MAP_CLOSED, this,
                           &CrossPromoManager::OnGlobalMapClosed);
}

engine::Routine CrossPromoManager::CheckCor() {
    co_await engine::WaitSeconds{kStartDelaySeconds};
    if (DataController::IsGlobalMapOpen()) {
        ListenForMapClose(true);
        co_return;
    }
    StartRoutine(ShowingCrossPromoCor());
}

void CrossPromoManager::OnGlobalMapClosed() {
    // Unsubscribing first keeps later map closings from starting a second, parallel cycle.
    ListenForMapClose(false);
    StartRoutine(ShowingCrossPromoCor());
}

engine::Routine CrossPromoManager::ShowingCrossPromoCor() {
    // The body runs at least once; with the defaults a cycle lasts 0.1 + 10 + 60 = 70.1 seconds.
    do {
        ++_cycles;
        co_await engine::WaitSeconds{kStartDelaySeconds};  // the promotion would show here
        co_await engine::WaitSeconds{_showingTime};        // ... and hide here
        co_await engine::WaitSeconds{_interval};
    } while (!_showOnce);
}

}  // namespace game

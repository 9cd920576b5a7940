/*
 * Counts down from the number of pieces as each one reports its fall, and passes the count to the
 * canvas. OnCreate sets the count and OnPartDestroyed lowers it; at zero, OnAllPartsDestroyed
 * stores the result, pays out and hands over to the canvas. Pieces are listened to only while this
 * component is enabled, so a fall reported while it is disabled is not counted.
 */
#include "game/mechanics/destroying_house.h"

#include <string>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/mechanics/destroying_house_canvas.h"
#include "game/mechanics/destroying_house_part.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DestroyingHouse)

void DestroyingHouse::OnCreate() {
    _partsLeft = static_cast<int>(_parts.size());
    if (_houseCanvas) {
        _houseCanvas->SetMaxValue(_partsLeft);
        _houseCanvas->SetBarValue(_partsLeft);
    }
    AnalyticsManager::LogEvent(AnalyticsEnum::Bulldozer_start,
                               std::to_string(DataController::Level()));
    // With nothing to knock down the bar could never run out: offer the button at once.
    if (_partsLeft == 0 && _houseCanvas) _houseCanvas->OnAllPartsDestroyed();
}

void DestroyingHouse::OnEnable() {
    for (DestroyingHousePart* part : _parts)
        if (part) part->OnDestroyed.Add(this, &DestroyingHouse::OnPartDestroyed);
}

void DestroyingHouse::OnDisable() {
    for (DestroyingHousePart* part : _parts)
        if (part) part->OnDestroyed.Remove(this, &DestroyingHouse::OnPartDestroyed);
}

void DestroyingHouse::OnPartDestroyed() {
    // A report that comes after the last piece is ignored, so it cannot bring a second payout.
    if (_partsLeft <= 0) return;
    --_partsLeft;
    // With 3 pieces the bar is set to 2, then 1. The last fall does not set it to 0, since the
    // canvas hides the bar instead.
    if (_partsLeft == 0)
        OnAllPartsDestroyed();
    else if (_houseCanvas)
        _houseCanvas->SetBarValue(_partsLeft);
}

void DestroyingHouse::OnAllPartsDestroyed() {
    // Stored before the payout goes out, so listeners to that message already find the mechanic
    // done.
    DataController::SetAdditionalMechanicCompletedOnLevel(DataController::Level(), true);
    engine::EventBus::Instance().Broadcast(MessagesKeys::LAUNCH_DOLLARS, &GetNode(),
                                           GetNode().Position(), kDollarBundles,
                                           kCurrencyPerBundle);
    if (_houseCanvas) _houseCanvas->OnAllPartsDestroyed();
}

}  // namespace game

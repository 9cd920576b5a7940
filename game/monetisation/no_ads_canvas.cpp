/*
 * Runs the purchase pop-up from its buttons and from bus messages, so other screens can open it
 * with OPEN_NO_ADS. Opening and closing both go through SlideTo, which moves the pop-up between
 * the centre and kClosedPosition. The purchase button only starts the store's purchase; the pop-up
 * closes when ON_ADS_REMOVED arrives.
 */
#include "game/monetisation/no_ads_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/tween/tweens.h"
#include "game/ads/purchase_config.h"
#include "game/ads/remove_ads_store.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NoAdsCanvas)

void NoAdsCanvas::OnCreate() {
    // Only the canvas is disabled, not this component, so the listeners added in OnEnable can
    // still switch it back on.
    if (DataController::IsAdsRemoved()) _selfCanas->SetEnabled(false);
    _panel->SetEnabled(false);
    const PurchaseConfig& config = PurchaseConfig::Get(_purchaseConfig);
    // With an empty product list the price text keeps what it already shows.
    if (!config.products.empty()) _costText->SetText(FormatPrice(config.products.front().price));
    _popUpRect->SetAnchoredPosition(kClosedPosition);
}

void NoAdsCanvas::OnEnable() {
    _openButton->OnClick().Add(this, &NoAdsCanvas::OpenPopup);
    _closeButton->OnClick().Add(this, &NoAdsCanvas::ClosePopup);
    _purchaseButton->OnClick().Add(this, &NoAdsCanvas::Purchase);
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ON_ADS_REMOVED, this, &NoAdsCanvas::OnAdsRemoved);
    bus.AddListener(MessagesKeys::OPEN_NO_ADS, this, &NoAdsCanvas::OpenPopup);
    bus.AddListener(MessagesKeys::ON_PURCHASE_RESTORED, this, &NoAdsCanvas::OnPurchaseRestored);
}

void NoAdsCanvas::OnDisable() {
    _openButton->OnClick().Remove(this, &NoAdsCanvas::OpenPopup);
    _closeButton->OnClick().Remove(this, &NoAdsCanvas::ClosePopup);
    _purchaseButton->OnClick().Remove(this, &NoAdsCanvas::Purchase);
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ON_ADS_REMOVED, this, &NoAdsCanvas::OnAdsRemoved);
    bus.RemoveListener(MessagesKeys::OPEN_NO_ADS, this, &NoAdsCanvas::OpenPopup);
    bus.RemoveListener(MessagesKeys::ON_PURCHASE_RESTORED, this, &NoAdsCanvas::OnPurchaseRestored);
}

void NoAdsCanvas::SlideTo(engine::Vec2 position, bool opening) {
    using namespace engine::tween;
    // The tween's callbacks capture this local pointer instead of the component, so the rect must
    // outlive the slide.
    engine::UiRect* rect = _popUpRect;
    // A slide replaces one still running, so opening while closing never fights it.
    Kill(*rect);
    To(
        *rect, [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); }, position, 0.5f)
        .SetEase(opening ? Ease::OutBack : Ease::InBack);
}

void NoAdsCanvas::OpenPopup() {
    _panel->SetEnabled(true);
    SlideTo({0, 0}, true);
}

void NoAdsCanvas::ClosePopup() {
    // The panel goes off at once, while the pop-up still takes half a second to slide from x = 0
    // to 1500.
    _panel->SetEnabled(false);
    SlideTo(kClosedPosition, false);
}

void NoAdsCanvas::OnAdsRemoved() {
    // Closing first also sends the pop-up back to its closed position, so it is not left open if
    // the canvas is enabled again.
    ClosePopup();
    _selfCanas->SetEnabled(false);
}

void NoAdsCanvas::OnPurchaseRestored() {
    _selfCanas->SetEnabled(true);
}

void NoAdsCanvas::Purchase() {
    RemoveAdsStore::Purchase();
}

}  // namespace game

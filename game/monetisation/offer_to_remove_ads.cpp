/*
 * Shows an offer that pops up by scaling from zero and leaves by sliding to the left.
 * SHOW_REMOVE_ADS_OFFER opens it; either button closes it, and the buy button then passes the
 * player on to the no-ads pop-up. Once the closing slide completes, Gone switches off the canvas,
 * the node and this component.
 */
#include "game/monetisation/offer_to_remove_ads.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OfferToRemoveAds)

void OfferToRemoveAds::OnCreate() {
    _selfCanas->SetEnabled(false);
    _panel->SetEnabled(false);
    _popUpRect->SetAnchoredPosition({0, 0});
    // Zero scale hides the pop-up at the centre and gives OpenPopup's scaling its starting point.
    _popUpRect->GetNode().SetLocalScale({0, 0, 0});
}

void OfferToRemoveAds::OnEnable() {
    _closeButton->OnClick().Add(this, &OfferToRemoveAds::ClosePopup);
    _buyButton->OnClick().Add(this, &OfferToRemoveAds::OnBuyButtonClicked);
    engine::EventBus::Instance().AddListener(MessagesKeys::SHOW_REMOVE_ADS_OFFER, this,
                                             &OfferToRemoveAds::OpenPopup);
}

void OfferToRemoveAds::OnDisable() {
    _closeButton->OnClick().Remove(this, &OfferToRemoveAds::ClosePopup);
    _buyButton->OnClick().Remove(this, &OfferToRemoveAds::OnBuyButtonClicked);
    engine::EventBus::Instance().RemoveListener(MessagesKeys::SHOW_REMOVE_ADS_OFFER, this,
                                                &OfferToRemoveAds::OpenPopup);
}

void OfferToRemoveAds::OpenPopup() {
    using namespace engine::tween;
    _selfCanas->SetEnabled(true);
    _panel->SetEnabled(true);
    Scale(_popUpRect->GetNode(), engine::Vec3{1, 1, 0}, 0.5f).SetEase(Ease::OutBack);
}

void OfferToRemoveAds::ClosePopup() {
    using namespace engine::tween;
    _panel->SetEnabled(false);
    engine::UiRect* rect = _popUpRect;
    // The closing slide replaces the opening pop and any slide already running.
    Kill(rect->GetNode());
    // The pop runs on the node and the slide on the rect, so each target needs its own Kill.
    Kill(*rect);
    To(
        *rect, [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); }, engine::Vec2{-1500, 0}, 0.35f)
        .SetEase(Ease::Linear)
        .SetLink(*this)
        .OnComplete([this] { Gone(); });
}

// This runs only after the slide, since disabling the canvas earlier would cut the animation
// short.
void OfferToRemoveAds::Gone() {
    _selfCanas->SetEnabled(false);
    GetNode().SetActive(false);
    SetEnabled(false);
}

void OfferToRemoveAds::OnBuyButtonClicked() {
    // The offer starts leaving before the broadcast, so it slides out while the purchase pop-up
    // slides in.
    ClosePopup();
    engine::EventBus::Instance().Broadcast(MessagesKeys::OPEN_NO_ADS);
}

}  // namespace game

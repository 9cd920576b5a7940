/*
 * Runs a reward pop-up from its scale-in to its scale-out. Init stores the two callbacks and opens
 * it; while enabled, the buttons lead to OnClick or OnCloseClicked. Both paths end in Close, whose
 * flag decides whether the close callback runs.
 */
#include "game/ui/popup_screen.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PopupScreen)

void PopupScreen::OnEnable() {
    _takeButton->OnClick().Add(this, &PopupScreen::OnClick);
    _closeButton->OnClick().Add(this, &PopupScreen::OnCloseClicked);
}

void PopupScreen::OnDisable() {
    _takeButton->OnClick().Remove(this, &PopupScreen::OnClick);
    _closeButton->OnClick().Remove(this, &PopupScreen::OnCloseClicked);
}

void PopupScreen::Init(std::function<void()> onClick, std::function<void()> onClose) {
    OnClickAction = std::move(onClick);
    OnCloseAction = std::move(onClose);
    Open();
}

void PopupScreen::Open() {
    using namespace engine::tween;
    Scale(GetNode(), 1.0f, kScaleSeconds).SetEase(Ease::OutBack);
}

void PopupScreen::OnClick() {
    AdsManager::Instance().ShowRewardVideo(
        "Booster",
        [this] {
            // The grant waits for the ad manager to call back, and Close(false) then keeps the
            // close callback from running as well.
            if (OnClickAction) OnClickAction();
            Close(false);
        },
        this);
}

void PopupScreen::Close(bool flag) {
    using namespace engine::tween;
    if (flag && OnCloseAction) OnCloseAction();
    Scale(GetNode(), 0.0f, kScaleSeconds).SetEase(Ease::InBack);
    // Sent as the scale-out starts, so movement returns without waiting for the half second.
    engine::EventBus::Instance().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
}

}  // namespace game

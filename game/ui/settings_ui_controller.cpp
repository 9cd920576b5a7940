/*
 * Switches between two states, button shown with the pop-up at scale zero or the reverse, by
 * flipping both buttons' input, the backdrop and a pair of scale tweens together. Clicks and the
 * restore event reach it through listeners held while the component is enabled. Open and Close
 * mirror each other, so a change to one usually needs its counterpart in the other.
 */
#include "game/ui/settings_ui_controller.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/messages_keys.h"

namespace game {
namespace {

// A scale tween that replaces any still running on the node, so quick presses never fight.
void ScaleTo(engine::Node& node, float to, float seconds, engine::tween::Ease ease) {
    using namespace engine::tween;
    Kill(node);
    Scale(node, to, seconds).SetEase(ease);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(SettingsUIController)

void SettingsUIController::OnCreate() {
    // Hiding works by scale and leaves the node's active state alone, so Open only has to grow it.
    _popup->GetNode().SetLocalScale(engine::Vec3::Zero());
    if (_background) _background->SetEnabled(false);
}

void SettingsUIController::OnEnable() {
    _openButton->OnClick().Add(this, &SettingsUIController::Open);
    _closeButton->OnClick().Add(this, &SettingsUIController::Close);
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_PURCHASE_RESTORED, this,
                                             &SettingsUIController::OnPurchaseRestored);
}

void SettingsUIController::OnDisable() {
    _openButton->OnClick().Remove(this, &SettingsUIController::Open);
    _closeButton->OnClick().Remove(this, &SettingsUIController::Close);
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_PURCHASE_RESTORED, this,
                                                &SettingsUIController::OnPurchaseRestored);
}

void SettingsUIController::Open() {
    using engine::tween::Ease;
    // Input flips before the tweens run, so a second press on the shrinking button cannot restart
    // the opening.
    _openButton->SetInteractable(false);
    _closeButton->SetInteractable(true);
    if (_background) _background->SetEnabled(true);
    ScaleTo(_openButton->GetNode(), 0, kCloseSeconds, Ease::InBack);
    _popup->GetNode().SetLocalScale(engine::Vec3::Zero());
    ScaleTo(_popup->GetNode(), 1, kOpenSeconds, Ease::OutBack);
}

void SettingsUIController::Close() {
    using engine::tween::Ease;
    _openButton->SetInteractable(true);
    _closeButton->SetInteractable(false);
    if (_background) _background->SetEnabled(false);
    ScaleTo(_openButton->GetNode(), 1, kOpenSeconds, Ease::OutBack);
    // If closing interrupts the opening at, say, scale 0.4, the pop-up snaps to full size so that
    // the closing tween covers its whole range.
    _popup->GetNode().SetLocalScale(engine::Vec3::One());
    ScaleTo(_popup->GetNode(), 0, kCloseSeconds, Ease::InBack);
}

void SettingsUIController::OnPurchaseRestored() {
    // These are absolute values, not adjustments, so a repeated restore event leaves the same
    // layout.
    _popup->SetAnchoredPosition({0, 15});
    _popup->SetHeight(kRestoredHeight);
    if (_restoreButton) _restoreButton->GetNode().SetActive(false);
}

}  // namespace game

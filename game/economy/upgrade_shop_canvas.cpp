/*
 * Opens and closes the shop panel by sliding its rect between x = -1500 and 0. _isOpen flips as
 * soon as a slide starts, so repeated calls are ignored, while HasArrived also looks at the
 * position. Open takes movement and the joystick away at once; Close gives them back when its
 * slide completes.
 */
#include "game/economy/upgrade_shop_canvas.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/channel/sdk_manager.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/ui/rect_slide.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeShopCanvas)

void UpgradeShopCanvas::OnCreate() {
    _shopRect->SetAnchoredPosition({kClosedX, 0});
}

void UpgradeShopCanvas::OnEnable() {
    Bus().AddListener(MessagesKeys::OPEN_UPGRADE_SHOP, this, &UpgradeShopCanvas::Open);
    _closeButton->OnClick().Add(this, &UpgradeShopCanvas::Close);
}

void UpgradeShopCanvas::OnDisable() {
    Bus().RemoveListener(MessagesKeys::OPEN_UPGRADE_SHOP, this, &UpgradeShopCanvas::Open);
    _closeButton->OnClick().Remove(this, &UpgradeShopCanvas::Close);
}

// The one-unit tolerance on both axes spares an exact comparison of floats.
bool UpgradeShopCanvas::HasArrived() const {
    const engine::Vec2 at = _shopRect->AnchoredPosition();
    return _isOpen && std::abs(at.x) < 1 && std::abs(at.y) < 1;
}

std::string UpgradeShopCanvas::CloseButtonPath() const {
    return _closeButton->GetNode().Path();
}

void UpgradeShopCanvas::Open() {
    if (_isOpen) return;
    _isOpen = true;
    SDKManager::Instance().ShowBigNative();
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
    SlideRect(*_shopRect, {0, 0}, kSlideSeconds, engine::tween::Ease::OutBack);
    SDKManager::Instance().ShowInters();
}

void UpgradeShopCanvas::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    SDKManager::Instance().HideBigNative();
    // Unlocking in the callback keeps the player still until the panel is gone; it captures
    // nothing, so it does not rely on this component.
    SlideRect(*_shopRect, {kClosedX, 0}, kSlideSeconds, engine::tween::Ease::InBack, [] {
        Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
        Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    });
}

}  // namespace game

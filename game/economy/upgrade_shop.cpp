/*
 * Switches on the shop's trigger node, at creation if the stored flag is set, or through Activate,
 * which goes by way of a one-second camera shot when a camera is set.
 */
#include "game/economy/upgrade_shop.h"

#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/data_controller.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeShop)

void UpgradeShop::OnCreate() {
    if (DataController::IsUpgradeShopActivated()) _shopTrigger->SetActive(true);
}

bool UpgradeShop::IsShown() const {
    return _shopTrigger->ActiveSelf();
}

void UpgradeShop::Activate() {
    // Stored before the camera shot, so the next start shows the shop even if the shot is cut
    // short.
    DataController::SetIsUpgradeShopActivated(true);
    if (!_camera) {
        _shopTrigger->SetActive(true);
        return;
    }
    engine::VirtualCamera* camera = _camera;
    engine::Node* trigger = _shopTrigger;
    CameraSwitcher::Register(camera);
    CameraSwitcher::SwitchCameraForSeconds(
        camera, kCameraSeconds, [camera] { CameraSwitcher::Unregister(camera); },
        [trigger] { trigger->SetActive(true); });
}

}  // namespace game

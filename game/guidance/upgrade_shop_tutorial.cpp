/*
 * Guides one visit to the upgrade shop by chaining three hooks: entering the trigger, pressing
 * upgrade and pressing close, with the first two moving the pointer on to the next button.
 * OnEnable connects them and sets _running; OnClosed disconnects them, completes the construct
 * node and clears _running. OnDestroy does the disconnecting when the object goes while the visit
 * is still on. Away from level 0 nothing is connected.
 */
#include "game/guidance/upgrade_shop_tutorial.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/construction/construct_node.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/upgrade_shop.h"
#include "game/economy/upgrade_shop_trigger.h"

namespace game {
ENGINE_REGISTER_COMPONENT(UpgradeShopTutorial)

void UpgradeShopTutorial::OnCreate() {
    _node = GetNode().GetComponent<ConstructNode>();
    if (!_node)
        engine::log::Error("UpgradeShopTutorial on '{}': the object has no ConstructNode",
                           GetNode().Name());
}

void UpgradeShopTutorial::OnEnable() {
    // The hooks outlive a disable, so going on here during a visit would add the click listeners a
    // second time.
    if (_running) return;
    if (DataController::Level() != 0) {
        if (_node) _node->TryComplete();
        return;
    }
    _running = true;
    _upgradeTrigger->OnPlayerEnterAction = [this] { OnShopTriggerEnter(); };
    _upgradeButton->OnClick().Add(this, &UpgradeShopTutorial::OnUpgraded);
    _shopCloseButton->OnClick().Add(this, &UpgradeShopTutorial::OnClosed);
    if (_closedImage) _closedImage->SetActive(true);
    ShowHidden(false);
    Bus().Broadcast(MessagesKeys::START_ARROW_POINTING, &_upgradeTrigger->GetNode());
    _upgradeShop->Activate();
}

void UpgradeShopTutorial::OnDestroy() {
    if (!_running) return;
    if (_upgradeTrigger) _upgradeTrigger->OnPlayerEnterAction = nullptr;
    _upgradeButton->OnClick().Remove(this, &UpgradeShopTutorial::OnUpgraded);
    _shopCloseButton->OnClick().Remove(this, &UpgradeShopTutorial::OnClosed);
}

void UpgradeShopTutorial::ShowHidden(bool show) {
    for (engine::Node* button : _hideButtons)
        if (button) button->SetActive(show);
}

void UpgradeShopTutorial::OnShopTriggerEnter() {
    // Dropped at the first entry, so that walking in again does not send the pointer back to the
    // upgrade button.
    _upgradeTrigger->OnPlayerEnterAction = nullptr;
    Bus().Broadcast(MessagesKeys::START_POINTING, &_upgradeButton->GetNode(), true);
    Bus().Broadcast(MessagesKeys::STOP_ARROW_POINTING);
}

void UpgradeShopTutorial::OnUpgraded() {
    _upgradeButton->OnClick().Remove(this, &UpgradeShopTutorial::OnUpgraded);
    Bus().Broadcast(MessagesKeys::START_POINTING, &_shopCloseButton->GetNode(), true);
}

void UpgradeShopTutorial::OnClosed() {
    if (!_running) return;
    _running = false;
    _upgradeTrigger->OnPlayerEnterAction = nullptr;
    // Still connected when the shop is closed without an upgrade, since otherwise OnUpgraded has
    // removed it.
    _upgradeButton->OnClick().Remove(this, &UpgradeShopTutorial::OnUpgraded);
    _shopCloseButton->OnClick().Remove(this, &UpgradeShopTutorial::OnClosed);
    Bus().Broadcast(MessagesKeys::STOP_POINTING);
    Bus().Broadcast(MessagesKeys::STOP_ARROW_POINTING);
    if (_closedImage) _closedImage->SetActive(false);
    if (_node) _node->TryComplete();
    ShowHidden(true);
}

}  // namespace game

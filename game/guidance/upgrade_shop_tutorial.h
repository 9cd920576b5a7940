#pragma once
// The guided first visit of the upgrade shop, on a construct node of the first level: the shop
// opens (UpgradeShop::Activate), the world arrow leads to its trigger, then the screen pointer
// shows the upgrade button and, after an upgrade, the close button; closing completes the node.
// The other buttons in _hideButtons are hidden meanwhile. The close button stays usable for a
// player who cannot pay for an upgrade (the pointer then goes straight to it), so the visit can
// never lock the player in the shop. On any other level the node completes at once.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class ConstructNode;
class UpgradeShop;
class UpgradeShopTrigger;

class UpgradeShopTutorial final : public engine::Component {
    ENGINE_COMPONENT(UpgradeShopTutorial)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_upgradeTrigger", &UpgradeShopTutorial::_upgradeTrigger);
        f.Add("_upgradeShop", &UpgradeShopTutorial::_upgradeShop);
        f.Add("_shopCloseButton", &UpgradeShopTutorial::_shopCloseButton);
        f.Add("_upgradeButton", &UpgradeShopTutorial::_upgradeButton);
        f.Add("_hideButtons", &UpgradeShopTutorial::_hideButtons).Optional();
        f.Add("_closedImage", &UpgradeShopTutorial::_closedImage).Optional();
    }

    void OnShopTriggerEnter();
    void OnUpgraded();
    void OnClosed();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowHidden(bool show);

    UpgradeShopTrigger* _upgradeTrigger = nullptr;
    UpgradeShop* _upgradeShop = nullptr;
    engine::Button* _shopCloseButton = nullptr;
    engine::Button* _upgradeButton = nullptr;
    std::vector<engine::Node*> _hideButtons;
    engine::Node* _closedImage = nullptr;
    ConstructNode* _node = nullptr;
    bool _running = false;
};

}  // namespace game

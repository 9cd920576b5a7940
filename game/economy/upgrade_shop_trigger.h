#pragma once
// The upgrade shop's trigger volume: the player walking in opens the shop panel
// (OPEN_UPGRADE_SHOP) and hides the mark; walking out lets the mark check again. Leaving does
// not close the panel.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class UpgradeShopExclamationMark;

class UpgradeShopTrigger final : public engine::Component {
    ENGINE_COMPONENT(UpgradeShopTrigger)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mark", &UpgradeShopTrigger::_mark).Optional();
    }

    // Run when the player enters (the upgrade tutorial listens here).
    std::function<void()> OnPlayerEnterAction;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    UpgradeShopExclamationMark* _mark = nullptr;
};

}  // namespace game

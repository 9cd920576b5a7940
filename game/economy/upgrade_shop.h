#pragma once
// The upgrade shop's spot: hidden until the upgrade tutorial activates it, then shown on every
// start ("isUpgradeShopActivated"). Activation shows the spot through its camera for a second.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class VirtualCamera;
}  // namespace engine

namespace game {

class UpgradeShop final : public engine::Component {
    ENGINE_COMPONENT(UpgradeShop)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_shopTrigger", &UpgradeShop::_shopTrigger);
        f.Add("_camera", &UpgradeShop::_camera).Optional();
    }

    static constexpr float kCameraSeconds = 1.0f;

    bool IsShown() const;
    engine::Node& TriggerNode() const { return *_shopTrigger; }
    void Activate();

protected:
    void OnCreate() override;

private:
    engine::Node* _shopTrigger = nullptr;
    engine::VirtualCamera* _camera = nullptr;
};

}  // namespace game

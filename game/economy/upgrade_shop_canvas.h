#pragma once
// The upgrade shop's full-screen panel: it waits off screen to the left and slides in on
// OPEN_UPGRADE_SHOP, locking the player's movement and hiding the joystick while open; the
// close button slides it out and gives both back once it is gone.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class UiRect;
}  // namespace engine

namespace game {

class UpgradeShopCanvas final : public engine::Component {
    ENGINE_COMPONENT(UpgradeShopCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_closeButton", &UpgradeShopCanvas::_closeButton);
        f.Add("_shopRect", &UpgradeShopCanvas::_shopRect);
    }

    static constexpr float kClosedX = -1500;
    static constexpr float kSlideSeconds = 0.5f;

    bool IsOpen() const { return _isOpen; }
    // Open and slid all the way in.
    bool HasArrived() const;
    std::string CloseButtonPath() const;
    void Open();
    void Close();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _closeButton = nullptr;
    engine::UiRect* _shopRect = nullptr;
    bool _isOpen = false;
};

}  // namespace game

#pragma once
// The settings pop-up: the settings button scales away as the pop-up scales in (0.4 s,
// out-back), and comes back as the pop-up scales out (0.3 s, in-back). After a restore of
// purchases (ON_PURCHASE_RESTORED) the pop-up loses its restore button and shrinks to fit.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class UiRect;
}  // namespace engine

namespace game {

class SettingsUIController final : public engine::Component {
    ENGINE_COMPONENT(SettingsUIController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_openButton", &SettingsUIController::_openButton);
        f.Add("_closeButton", &SettingsUIController::_closeButton);
        f.Add("_popup", &SettingsUIController::_popup);
        f.Add("_restoreButton", &SettingsUIController::_restoreButton).Optional();
        // A dimming backdrop shown while the pop-up is open; it keeps presses off the game.
        f.Add("_background", &SettingsUIController::_background).Optional();
    }

    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kRestoredHeight = 600.0f;

    void Open();
    void Close();
    void OnPurchaseRestored();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _openButton = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::UiRect* _popup = nullptr;
    engine::Button* _restoreButton = nullptr;
    engine::Image* _background = nullptr;
};

}  // namespace game

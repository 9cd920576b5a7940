#pragma once
// The large native advertisement on the game's screens, heard through the events those screens
// send: the upgrade shop (shown when it opens, hidden when movement is given back as it
// closes), the win screen (shown when the level's requirement completes, hidden when the
// player goes on), the colour picker (shown when it opens, hidden when it closes), the building
// variant pickers (shown while they are up) and the mechanic tutorial (shown while it runs).
// Only the screen that brought the advertisement up takes it down.

#include <optional>

#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace game {

class IvraScreenAds final : public engine::Component {
    ENGINE_COMPONENT(IvraScreenAds)
public:
    enum class Screen { UpgradeShop, WinScreen, ColorPicker, VariantPicker, MechanicTutorial };

    // The screen whose advertisement is up, if any.
    std::optional<Screen> Showing() const { return showing_; }

    // Listeners of the screens' events.
    void OnShopOpened() { Open(Screen::UpgradeShop); }
    void OnMovementUnlocked() { Close(Screen::UpgradeShop); }
    void OnRequirementCompleted() { Open(Screen::WinScreen); }
    void OnNextLevel() { Close(Screen::WinScreen); }
    void OnColorPickerEnabled(ColorList, MaterialList, bool, int) { Open(Screen::ColorPicker); }
    void OnColorPickerSelected(engine::Color, int, bool) { Close(Screen::ColorPicker); }
    void OnVariantPickerEnabled(BuildingsTypeList, engine::VirtualCamera*) {
        Open(Screen::VariantPicker);
    }
    void OnVariantPickerSelected() { Close(Screen::VariantPicker); }
    void OnMechanicTutorialStarted() { Open(Screen::MechanicTutorial); }
    void OnMechanicTutorialEnded() { Close(Screen::MechanicTutorial); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(Screen screen);
    void Close(Screen screen);

    std::optional<Screen> showing_;
};

}  // namespace game

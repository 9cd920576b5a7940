#pragma once
// A self-contained reward pop-up: it scales in when opened, its take button grants something
// for a rewarded video ("Booster" placement), its close button gives up. Closing scales it
// away and gives the player's movement back.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class PopupScreen final : public engine::Component {
    ENGINE_COMPONENT(PopupScreen)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_closeButton", &PopupScreen::_closeButton);
        f.Add("_takeButton", &PopupScreen::_takeButton);
    }

    void Init(std::function<void()> onClick, std::function<void()> onClose);
    void Open();
    // `flag`: the player gave up (the close callback runs).
    void Close(bool flag);
    void OnClick();

    static constexpr float kScaleSeconds = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseClicked() { Close(true); }

    engine::Button* _closeButton = nullptr;
    engine::Button* _takeButton = nullptr;
    std::function<void()> OnClickAction;
    std::function<void()> OnCloseAction;
};

}  // namespace game

#pragma once
// The no-connection overlay. Its object survives scene loads so that it can stay up while
// the game changes scenes.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class InternetPopupCanvas final : public engine::Component {
    ENGINE_COMPONENT(InternetPopupCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &InternetPopupCanvas::_selfCanvas);
    }

    bool IsShown() const { return _isShown; }
    // Each is ignored when the overlay is already in that state.
    void ShowPopup();
    void HidePopup();

protected:
    void OnCreate() override;

private:
    engine::Node* _selfCanvas = nullptr;  // the overlay's visuals
    bool _isShown = false;
};

}  // namespace game

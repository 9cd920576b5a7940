/*
 * Switches the overlay's visuals on and off, with _isShown filtering out repeated requests.
 */
#include "game/monetisation/internet_popup_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InternetPopupCanvas)

void InternetPopupCanvas::OnCreate() {
    GetScene().GetEngine().KeepAcrossLoads(GetNode());
    // Start from the visuals' actual state; otherwise a first HidePopup would be ignored while
    // they are showing.
    _isShown = _selfCanvas && _selfCanvas->ActiveSelf();
}

void InternetPopupCanvas::ShowPopup() {
    if (_isShown) return;
    _isShown = true;
    if (_selfCanvas) _selfCanvas->SetActive(true);
}

void InternetPopupCanvas::HidePopup() {
    if (!_isShown) return;
    _isShown = false;
    if (_selfCanvas) _selfCanvas->SetActive(false);
}

}  // namespace game

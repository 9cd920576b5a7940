/*
 * Passes taps to one handler shared by the stars and switches a star between its two looks.
 */
#include "game/monetisation/review_star_button.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ReviewStarButton)

void ReviewStarButton::OnEnable() {
    _button->OnClick().Add(this, &ReviewStarButton::OnButtonClicked);
}

void ReviewStarButton::OnDisable() {
    _button->OnClick().Remove(this, &ReviewStarButton::OnButtonClicked);
}

void ReviewStarButton::SetState(bool state) {
    using namespace engine::tween;
    // Ends a scale still running, so quick taps don't leave two tweens pulling at one node.
    Kill(GetNode());
    Scale(GetNode(), state ? 1.0f : kInactiveScale, kStateSeconds).SetRealTime();
    SetImage(state);
}

void ReviewStarButton::SetImage(bool state) {
    _image->SetSprite(state ? _activeSprite : _unactiveSprite);
}

void ReviewStarButton::OnButtonClicked() {
    // The handler may be unset, and calling an empty std::function throws.
    if (OnClick) OnClick(Id);
}

}  // namespace game

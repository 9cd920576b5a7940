/*
 * Keeps the put-out button pulsing with an endlessly looped punch tween and relays its clicks,
 * listening only while enabled.
 */
#include "game/mechanics/fire_mechanic_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FireMechanicCanvas)

void FireMechanicCanvas::OnCreate() {
    engine::Node& button = _button->GetNode();
    engine::tween::Kill(button);
    engine::tween::PunchScale(button, {kPunch, kPunch, kPunch}, kPunchSeconds, 0, 1)
        .SetLoops(-1)
        .SetLink(button);
}

void FireMechanicCanvas::OnEnable() {
    _button->OnClick().Add(this, &FireMechanicCanvas::OnClick);
}

void FireMechanicCanvas::OnDisable() {
    _button->OnClick().Remove(this, &FireMechanicCanvas::OnClick);
}

void FireMechanicCanvas::OnClick() {
    // Invoked before hiding, so during the call the activator's IsWaitingForButton() is still
    // true.
    OnClickAction.Invoke();
    GetNode().SetActive(false);
}

}  // namespace game

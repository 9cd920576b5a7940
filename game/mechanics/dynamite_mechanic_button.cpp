/*
 * Turns the player's first step on the trigger into one OnButtonPressedAction signal, sent after
 * the top has finished sinking.
 */
#include "game/mechanics/dynamite_mechanic_button.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DynamiteMechanicButton)

namespace {

// The player's colliders may sit on its body's node or under it.
bool IsPlayer(const engine::Collider& other) {
    if (other.GetNode().CompareTag(DynamiteMechanicButton::kPlayerTag)) return true;
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return body && body->GetNode().CompareTag(DynamiteMechanicButton::kPlayerTag);
}

}  // namespace

void DynamiteMechanicButton::OnTriggerEnter(engine::Collider& other) {
    // Latched before the tween starts, so a second player collider entering during the 0.3 s push
    // cannot signal again. Nothing here resets it.
    if (_isPressed || !IsPlayer(other)) return;
    _isPressed = true;
    // Without a top to animate, the press takes effect immediately.
    if (!_button3D) {
        OnButtonPressed();
        return;
    }
    engine::tween::LocalMoveY(*_button3D, 0.0f, kPushSeconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetLink(*this)
        .OnComplete([this] { OnButtonPressed(); });
}

void DynamiteMechanicButton::OnButtonPressed() {
    if (_pushMeCanvas) _pushMeCanvas->SetActive(false);
    OnButtonPressedAction.Invoke();
}

}  // namespace game

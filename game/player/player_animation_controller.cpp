/*
 * Turns the player's run, cargo and cart states into animator bools. Movement code may ask for run
 * or idle on every fixed step, so those two pass on real changes only, while cargo and cart values
 * are sent on each call. While enabled it also listens for the close of the current level and
 * drops back to the unloaded idle pose.
 */
#include "game/player/player_animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerAnimationController)

void PlayerAnimationController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this,
                                             &PlayerAnimationController::ResetAnimation);
    // A level closed while this component was disabled is not heard, so the cart flag is read
    // afresh here.
    SetHaveCart(DataController::IsCartTook());
}

void PlayerAnimationController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this,
                                                &PlayerAnimationController::ResetAnimation);
}

void PlayerAnimationController::Send(std::string_view parameter, bool value) {
    if (_animator) _animator->SetBool(parameter, value);
}

void PlayerAnimationController::Run() {
    // The stored flag acts as the filter, so repeated calls from the fixed step cost no animator
    // traffic.
    if (_isRunning) return;
    _isRunning = true;
    Send(kIsRun, true);
}

void PlayerAnimationController::Idle() {
    if (!_isRunning) return;
    _isRunning = false;
    Send(kIsRun, false);
}

void PlayerAnimationController::SetHaveCargo(bool value) {
    haveCargo_ = value;
    Send(kHaveCargo, value);
}

void PlayerAnimationController::SetHaveCart(bool value) {
    haveCart_ = value;
    Send(kHaveCart, value);
}

void PlayerAnimationController::ResetAnimation(int /*level*/) {
    SetHaveCargo(false);
    Idle();
    SetHaveCart(DataController::IsCartTook());
}

}  // namespace game

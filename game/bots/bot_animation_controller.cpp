/*
 * Holds a bot's three flags and mirrors them into an Animator: each change is stored first, then
 * passed through Send, which drops it when no Animator was set or found on the node.
 */
#include "game/bots/bot_animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotAnimationController)

void BotAnimationController::OnCreate() {
    if (!_animator) _animator = GetNode().GetComponent<engine::Animator>();
}

void BotAnimationController::Send(std::string_view parameter, bool value) {
    if (_animator) _animator->SetBool(parameter, value);
}

void BotAnimationController::SetIsActive(bool value) {
    isActive_ = value;
    Send(kIsActive, value);
}

void BotAnimationController::Run() {
    if (_isRunning) return;
    _isRunning = true;
    Send(kIsRun, true);
}

void BotAnimationController::Idle() {
    if (!_isRunning) return;
    _isRunning = false;
    Send(kIsRun, false);
}

void BotAnimationController::SetHaveCargo(bool value) {
    haveCargo_ = value;
    Send(kHaveCargo, value);
}

// Cargo and active are sent again even when already false, but Idle sends nothing if the bot was
// not running.
void BotAnimationController::ResetAnimation() {
    SetHaveCargo(false);
    Idle();
    SetIsActive(false);
}

}  // namespace game

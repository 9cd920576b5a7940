/*
 * Turns requests to collect, offload or go home into agent destinations paired with the matching
 * animation. StartMoving opens the gate that CanMove checks, and ResetBot closes it again. In
 * between, callers ask for one walk at a time, and OnUpdate only watches for the agent coming to
 * rest. References left unset are looked up on the bot's own node at creation, and a missing one
 * turns its part of the work into a no-op.
 */
#include "game/bots/bot_movement_controller.h"

#include "engine/events/event_bus.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/bots/bot_animation_controller.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/core/messages_keys.h"
#include "game/production/collect_trigger.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BotMovementController)
ENGINE_REGISTER_COMPONENT(PorterBotMovementController)
ENGINE_REGISTER_COMPONENT(ConvertingBotMovementController)

void BotMovementController::OnCreate() {
    engine::Node& node = GetNode();
    if (!_animationController) _animationController = node.GetComponent<BotAnimationController>();
    if (!_collectionController)
        _collectionController = node.GetComponent<BotCollectionController>();
    if (!_energyController) _energyController = node.GetComponent<BotEnergyController>();
    if (!_agent) _agent = node.GetComponent<engine::NavMeshAgent>();
    if (!_rb) _rb = node.GetComponent<engine::Rigidbody>();
    if (_rb) _rb->SetIsKinematic(true);
    if (_agent) {
        _agent->SetSpeed(_moveSpeed);
        _agent->SetAngularSpeed(_turnSpeed);
    }
}

void BotMovementController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_LEVEL_LOADED, this,
                                             &BotMovementController::EnableNavmeshAgent);
}

void BotMovementController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_LEVEL_LOADED, this,
                                                &BotMovementController::EnableNavmeshAgent);
}

// Arrival: the walk animation stops; the trigger at the destination takes it from here.
void BotMovementController::OnUpdate() {
    if (!_agent || !_agent->IsActiveAndEnabled() || !_isActive) return;
    if (_agent->PathPending() || _agent->RemainingDistance() > _agent->StoppingDistance()) return;
    // Being within the stopping distance is not enough while a path remains: the agent may still
    // be gliding, and idling now would make it slide. Without a path the speed is not looked at.
    if (_agent->HasPath() && engine::Dot(_agent->Velocity(), _agent->Velocity()) != 0.0f) return;
    if (_animationController) _animationController->Idle();
}

bool BotMovementController::IsTired() const {
    return _energyController && _energyController->IsTired();
}

// Force overrides tiredness only; a bot that was never started, or was reset, stays put even when
// forced.
bool BotMovementController::CanMove(bool force) const {
    return (force || !IsTired()) && _isActive;
}

engine::Vec3 BotMovementController::Destination() const {
    return _agent ? _agent->Destination() : GetNode().Position();
}

void BotMovementController::WalkTo(engine::Vec3 target) {
    if (_animationController) _animationController->Run();
    if (!_agent) return;
    _agent->SetDestination(target);
    // An earlier Stop may have halted the agent, so a new destination is followed by Resume.
    _agent->Resume();
}

void BotMovementController::StartMoving() {
    _startPosition = GetNode().Position();
    // Set before the first move, because CanMove refuses even a forced one while this is false.
    _isActive = true;
    if (_collectionController && _collectionController->CanCollect())
        MoveToCollect(true);
    else
        MoveToOffload(true);
}

void BotMovementController::MoveToCollect(bool force) {
    if (!CanMove(force) || !_collectTrigger) return;
    WalkTo(_collectTrigger->GetNode().Position());
}

void BotMovementController::MoveToOffload(bool force) {
    if (!CanMove(force) || !_offloadTrigger) return;
    const engine::Vec3 target = _offloadTrigger->Position();
    // The target keeps the bot's own height: a trigger at (3, 5, 7) and a bot at height 0.5 give
    // (3, 0.5, 7).
    WalkTo({target.x, GetNode().Position().y, target.z});
}

// Skips CanMove, so a tired or inactive bot can still go home.
void BotMovementController::MoveToIdle() {
    WalkTo(_startPosition);
}

void BotMovementController::Stop() {
    if (_animationController) _animationController->Idle();
    if (_agent) _agent->Stop();
}

void BotMovementController::EnableNavmeshAgent() {
    if (_agent) _agent->SetEnabled(true);
}

void BotMovementController::DisableNavmeshAgent() {
    if (_agent) _agent->SetEnabled(false);
}

void BotMovementController::ResetBot() {
    _isActive = false;
    Stop();
    // The agent drives the node, so it is switched off before the node is put back at its parent's
    // origin. It stays off until EnableNavmeshAgent runs.
    DisableNavmeshAgent();
    GetNode().SetLocalPosition({});
    GetNode().SetLocalRotation(engine::Quat::Euler({0, 90, 0}));
}

}  // namespace game

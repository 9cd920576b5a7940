#pragma once
// Walks a bot on the navigation mesh between the place its parts come from (a collect
// trigger) and the place they go to (`_offloadTrigger`). Moving never decides the next step by
// itself: the trigger volume at the destination fills or empties the stack, and the stack
// calls MoveToOffload / MoveToCollect. Arrival (the agent within its stopping distance, no
// path pending, at rest) only switches the walk animation off.
//
// A tired bot (stored energy 0) skips every move that is not forced; MoveToIdle (home to
// where it last started) and the kinds' own moves to sell are never skipped.
//
// The crowd agent drives the node, so the rigid body stays kinematic (it only carries the
// bot's colliders into trigger volumes).

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class NavMeshAgent;
class Node;
class Rigidbody;
}  // namespace engine

namespace game {

class BotAnimationController;
class BotCollectionController;
class BotEnergyController;
class CollectTrigger;

class BotMovementController : public engine::Component {
    ENGINE_COMPONENT(BotMovementController)
public:
    template <class F>
    static void ReflectMovement(F& f) {
        f.Add("_collectTrigger", &BotMovementController::_collectTrigger).Optional();
        f.Add("_offloadTrigger", &BotMovementController::_offloadTrigger).Optional();
        f.Add("_moveSpeed", &BotMovementController::_moveSpeed, 4.0f);
        f.Add("_turnSpeed", &BotMovementController::_turnSpeed, 720.0f);
        f.Add("_animationController", &BotMovementController::_animationController).Optional();
        f.Add("_collectionController", &BotMovementController::_collectionController).Optional();
        f.Add("_energyController", &BotMovementController::_energyController).Optional();
        f.Add("_agent", &BotMovementController::_agent).Optional();
        f.Add("_rb", &BotMovementController::_rb).Optional();
    }
    template <class F>
    static void Reflect(F& f) {
        ReflectMovement(f);
    }

    virtual void StartMoving();
    virtual void MoveToCollect(bool force);
    virtual void MoveToOffload(bool force);
    virtual void ResetBot();
    // Whether the bot hands parts to construct items it walks into.
    virtual bool BuildsItems() const { return false; }

    void MoveToIdle();
    void Stop();
    // Also the handler of ON_LEVEL_LOADED.
    void EnableNavmeshAgent();
    void DisableNavmeshAgent();

    bool IsActive() const { return _isActive; }
    bool IsTired() const;
    CollectTrigger* GetCollectTrigger() const { return _collectTrigger; }
    engine::Node* OffloadTarget() const { return _offloadTrigger; }
    engine::Vec3 StartPosition() const { return _startPosition; }
    engine::NavMeshAgent* Agent() const { return _agent; }
    // The point the bot last walked to.
    engine::Vec3 Destination() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Walks to `target`: running animation, agent going.
    void WalkTo(engine::Vec3 target);
    bool CanMove(bool force) const;

    CollectTrigger* _collectTrigger = nullptr;
    engine::Node* _offloadTrigger = nullptr;
    float _moveSpeed = 4;
    float _turnSpeed = 720;
    BotAnimationController* _animationController = nullptr;
    BotCollectionController* _collectionController = nullptr;
    BotEnergyController* _energyController = nullptr;
    engine::NavMeshAgent* _agent = nullptr;
    engine::Rigidbody* _rb = nullptr;
    bool _isActive = false;
    engine::Vec3 _startPosition{};
};

// Porters and converting bots walk between their two fixed places.
class PorterBotMovementController final : public BotMovementController {
    ENGINE_COMPONENT(PorterBotMovementController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectMovement(f);
    }
};

class ConvertingBotMovementController final : public BotMovementController {
    ENGINE_COMPONENT(ConvertingBotMovementController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectMovement(f);
    }
};

}  // namespace game

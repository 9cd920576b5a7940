#pragma once
// The head of a bot: starts and stops its work and resets it when the level moves on. The kinds
// decide when a bot may start (Activate) and what starting does (Move); all of them start the
// energy countdown, whose end calls Deactivate: the bot walks home and stands there, tired,
// until a refuel (the "BotRefuel" rewarded video) or a new level.
//
// The bot's stack itself is emptied by the stack's own CLEAR_COLLECTED_PARTS handler. A bot
// hidden while it works (its routines and agent end with its node) starts again when shown.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class BotAnimationController;
class BotEnergyController;
class BotMovementController;

class BotController : public engine::Component {
    ENGINE_COMPONENT(BotController)
public:
    static constexpr std::string_view kRefuelPlacement = "BotRefuel";

    template <class F>
    static void ReflectBot(F& f) {
        f.Add("_rb", &BotController::_rb).Optional();
        f.Add("_movementController", &BotController::_movementController).Optional();
        f.Add("_animationController", &BotController::_animationController).Optional();
        f.Add("_energyController", &BotController::_energyController).Optional();
        f.Add("_id", &BotController::_id, 0);
    }
    template <class F>
    static void Reflect(F& f) {
        ReflectBot(f);
    }

    virtual void Activate() {}
    virtual void Deactivate();
    virtual void ResetBot();
    // Everything a new level undoes, called by the bot's shop spot before it hides the bot
    // (a hidden bot no longer hears CLEAR_COLLECTED_PARTS): reset, fresh energy, empty stack.
    void ResetForNextLevel();
    // The refuel button: a granted "BotRefuel" video starts the bot again, and the bus hears
    // BOT_REFUELLED with its id.
    void ShowRewardAndMove();

    int Id() const { return _id; }
    void SetId(int id);
    BotMovementController* Movement() const { return _movementController; }
    BotEnergyController* Energy() const { return _energyController; }
    // The kind's name as the state dump shows it.
    virtual std::string_view KindName() const { return "bot"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The start sequence shared by the kinds: agent on, "IsActive", countdown, walking.
    void StartWorking(bool hideRefuel);
    virtual void Move() { StartWorking(false); }
    // A granted refuel's start: the kind's start sequence.
    virtual void MoveAfterRefuel() { Move(); }
    // Whether the player's stack is on the collider's node or above it.
    static bool IsPlayer(engine::Collider& collider);

    engine::Rigidbody* _rb = nullptr;
    BotMovementController* _movementController = nullptr;
    // Hidden while working (a demolition hides the shop): shown again, it takes up its loop.
    bool resumeOnEnable_ = false;
    BotAnimationController* _animationController = nullptr;
    BotEnergyController* _energyController = nullptr;
    int _id = 0;
};

}  // namespace game

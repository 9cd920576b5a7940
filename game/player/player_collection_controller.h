#pragma once
// The player's carried stack. Beside the shared layout it keeps one last-in-first-out stack
// per part kind, so a receiver asking for one kind gets the topmost part of that kind even
// under other kinds. It slows the character as it fills, shows a tray under a stack that
// starts with a brick, grows while the cart is pushed, hands parts over to construct items in
// reach, takes bonus parts beyond its capacity and reports every part taken on the bus.
//
// Capacity: the shop's capacity (SET_CAPACITY), plus the cart's increment while the cart is
// pushed, counted once whatever order the shop and the cart report in.

#include <array>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "game/player/collection_controller.h"
#include "game/player/part.h"

namespace game {

class ConstructItem;
class DynamitsCollectingTrigger;
class PlayerAnimationController;
class PlayerMovementController;
class PlayerOffloadController;

class PlayerCollectionController final : public CollectionController {
    ENGINE_COMPONENT(PlayerCollectionController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
        f.Add("_salver", &PlayerCollectionController::_salver).Optional();
        f.Add("_animationController", &PlayerCollectionController::_animationController).Optional();
        f.Add("_offloadController", &PlayerCollectionController::_offloadController).Optional();
        f.Add("_movementController", &PlayerCollectionController::_movementController).Optional();
        f.Add("_partsPosCart", &PlayerCollectionController::_partsPosCart).Optional();
        f.Add("_partsPosPlayer", &PlayerCollectionController::_partsPosPlayer).Optional();
        f.Add("_cart", &PlayerCollectionController::_cart).Optional();
        f.Add("_cartCapacityIncrement", &PlayerCollectionController::_cartCapacityIncrement, 15);
        f.Add("_bezierHeight", &PlayerCollectionController::_bezierHeight, 1.0f);
        f.Add("_bezierLength", &PlayerCollectionController::_bezierLength, 0.7f);
    }

    static constexpr std::size_t kKinds = 6;

    bool CollectOnePart(Part& part, bool moveAnimation, bool haptic, bool isInitPart,
                        bool ignoreCapacity) override;
    void ResetCollectedParts() override;

    // The carried parts of one kind, oldest first (the last is the topmost of that kind).
    const std::vector<Part*>& Parts(PartType type) const;
    // Takes the topmost part of a kind off the stack and updates speed, animation and tray;
    // null when none is carried. The caller owns the part.
    Part* TakeTopPart(PartType type);

    // SET_CAPACITY from the upgrade shop.
    void SetCapacity(int value);
    // BONUS_PARTS_TAKEN: the parts join the stack one by one, beyond the capacity if need be.
    void OnBonusPartsTaken(PartList parts);
    // The cart (taken and dropped by the cart itself): capacity and speed range grow while it
    // is pushed and the stack rides on it.
    void TakeCart();
    void DropCart();
    bool IsCartPushed() const { return cartPushed_; }
    // Shows the tray exactly when the stack's bottom part is a brick.
    void CheckForSalver();
    // Debug panel: `count` parts of `type` straight from the pool, without animation; parts
    // beyond the capacity go back to the pool.
    void AddPartsCheat(PartType type, int count);

    // The hand-over to a construct item in reach: one part of its kind every
    // AddPartDuration() seconds while it needs parts. Starting again for the same item stops
    // the routine already running for it, so two never feed one item.
    void StartHandOver(ConstructItem& item);
    void StopHandOver(ConstructItem& item);
    bool IsHandingOver(const ConstructItem& item) const;

    // Plants the topmost carried stick at a spot that still waits for one.
    void PlantDynamite(DynamitsCollectingTrigger& spot);

    // The character's collider meets the trigger of a construct item or of a dynamite
    // planting spot (on it or under it) and leaves it.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Carried parts ÷ capacity; a stack with no capacity counts as full once it holds a part.
    float LoadFraction() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kStackMoveTime = 0.3f;
    static constexpr float kBonusPartSeconds = 0.01f;

    struct HandOver {
        engine::Weak<ConstructItem> item;
        engine::RoutineHandle routine;
    };

    void ApplyCapacity();
    // Moves the stack under `holder` and slides it to `place`'s local pose.
    void MoveStackTo(engine::Node& holder, const engine::Node& place);
    void AfterStackChanged();
    // Takes the bonus parts waiting, one every kBonusPartSeconds, for as long as it runs.
    engine::Routine TakeBonusParts();
    engine::Routine AddPartsCor(engine::Weak<ConstructItem> item);
    void ForgetHandOver(const ConstructItem* item);

    engine::Node* _salver = nullptr;
    PlayerAnimationController* _animationController = nullptr;
    PlayerOffloadController* _offloadController = nullptr;
    PlayerMovementController* _movementController = nullptr;
    engine::Node* _partsPosCart = nullptr;
    engine::Node* _partsPosPlayer = nullptr;
    engine::Node* _cart = nullptr;
    int _cartCapacityIncrement = 15;
    float _bezierHeight = 1;
    float _bezierLength = 0.7f;

    std::array<std::vector<Part*>, kKinds> _parts;
    std::vector<HandOver> _addPartCorDict;
    // Bonus parts handed over and not yet stacked: those from bonusTaken_ on.
    std::vector<Part*> bonusParts_;
    std::size_t bonusTaken_ = 0;
    double nextBonusPart_ = 0;  // game time the next bonus part is due
    engine::RoutineHandle bonusRoutine_;
    int shopCapacity_ = 15;
    bool cartPushed_ = false;
};

}  // namespace game

/*
 * Keeps the carried parts in two views that must change together: _allParts in stacking order and
 * _parts by kind. A part enters through CollectOnePart and leaves through TakeTopPart, and both
 * then refresh speed, cargo animation and tray from the new stack. Bonus piles go into a queue
 * that a routine, running while the component is enabled, drains into CollectOnePart. Shop and
 * cart changes meet in ApplyCapacity, which works out the capacity anew from its two sources.
 */
#include "game/player/player_collection_controller.h"

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_offload_controller.h"
#include "game/ui/vibration_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerCollectionController)

namespace {
// The enum value indexes _parts directly, so with kKinds at 6 the values of PartType have to stay
// within 0 to 5.
std::size_t KindIndex(PartType type) {
    return static_cast<std::size_t>(type);
}
}  // namespace

void PlayerCollectionController::OnCreate() {
    CollectionController::OnCreate();
    engine::Node& node = GetNode();
    if (!_animationController)
        _animationController = node.GetComponent<PlayerAnimationController>();
    if (!_offloadController) _offloadController = node.GetComponent<PlayerOffloadController>();
    if (!_movementController) _movementController = node.GetComponent<PlayerMovementController>();
    // ApplyCapacity overwrites _capacity, so the configured value is kept apart as the base until
    // the shop sends its own.
    shopCapacity_ = _capacity;
    // A bonus pile comes in the middle of play, beyond the capacity: the stack, each kind and
    // the queue of parts still to take have room for it now.
    const std::size_t room = HolderRoom(_capacity);
    _allParts.reserve(room);
    for (auto& kind : _parts) kind.reserve(room);
    bonusParts_.reserve(room);
}

void PlayerCollectionController::OnEnable() {
    CollectionController::OnEnable();
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::SET_CAPACITY, this, &PlayerCollectionController::SetCapacity);
    bus.AddListener(MessagesKeys::BONUS_PARTS_TAKEN, this,
                    &PlayerCollectionController::OnBonusPartsTaken);
    // Started with the player rather than with a pile: a routine first started in play would
    // take its frame from the heap.
    bonusRoutine_ = StartRoutine(TakeBonusParts());
}

void PlayerCollectionController::OnDisable() {
    CollectionController::OnDisable();
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::SET_CAPACITY, this, &PlayerCollectionController::SetCapacity);
    bus.RemoveListener(MessagesKeys::BONUS_PARTS_TAKEN, this,
                       &PlayerCollectionController::OnBonusPartsTaken);
    // Parts still waiting are taken once the player is back.
    StopRoutine(bonusRoutine_);
    bonusRoutine_ = {};
}

const std::vector<Part*>& PlayerCollectionController::Parts(PartType type) const {
    return _parts[KindIndex(type)];
}

float PlayerCollectionController::LoadFraction() const {
    const auto carried = static_cast<float>(_allParts.size());
    // Avoids a division by zero. Otherwise 12 parts with a capacity of 15 give 0.8, and bonus
    // parts can push the result above 1, which LerpSpeed clamps for the speed.
    if (_capacity <= 0) return carried > 0 ? 1.0f : 0.0f;
    return carried / static_cast<float>(_capacity);
}

bool PlayerCollectionController::CollectOnePart(Part& part, bool moveAnimation, bool haptic,
                                                bool /*isInitPart*/, bool ignoreCapacity) {
    // A refused part leaves before the kind list, speed, animation or bus are touched, so the
    // caller still has to deal with it.
    if (!StackPart(part, moveAnimation, ignoreCapacity, _bezierHeight, _bezierLength)) return false;
    _parts[KindIndex(part.partType)].push_back(&part);
    // The tray depends on the bottom part alone, so while the stack grows only its first part can
    // change the answer.
    if (_allParts.size() == 1) CheckForSalver();
    if (_movementController) _movementController->LerpSpeed(LoadFraction());
    if (_allParts.size() == 1 && _animationController) _animationController->SetHaveCargo(true);
    if (haptic) VibrationManager::StartVibration(engine::HapticPreset::LightImpact);
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_COLLECTED, part.partType);
    return true;
}

Part* PlayerCollectionController::TakeTopPart(PartType type) {
    std::vector<Part*>& kind = _parts[KindIndex(type)];
    if (kind.empty()) return nullptr;
    Part* part = kind.back();
    kind.pop_back();
    // The newest part of a kind is the one nearest the top, so the search runs from the top down.
    // The base of a reverse iterator points one past its element: for a match at index 3, base()
    // is at index 4, and 4 - 1 gives the 3 that RemoveFromStack needs.
    const auto it = std::find(_allParts.rbegin(), _allParts.rend(), part);
    if (it != _allParts.rend())
        RemoveFromStack(static_cast<std::size_t>(std::distance(_allParts.begin(), it.base()) - 1));
    // Runs after both lists have lost the part, because speed, cargo flag and tray are all read
    // from _allParts.
    AfterStackChanged();
    VibrationManager::StartVibration(engine::HapticPreset::LightImpact);
    return part;
}

void PlayerCollectionController::AfterStackChanged() {
    if (_movementController) _movementController->LerpSpeed(LoadFraction());
    if (_allParts.empty() && _animationController) _animationController->SetHaveCargo(false);
    CheckForSalver();
}

void PlayerCollectionController::CheckForSalver() {
    if (!_salver) return;
    // Taking a part from under others can bring a different kind to the bottom, so the tray may
    // appear or vanish while the stack is still loaded.
    const bool show = !_allParts.empty() && _allParts.front()->partType == PartType::Brick;
    if (_salver->ActiveSelf() != show) _salver->SetActive(show);
}

void PlayerCollectionController::ResetCollectedParts() {
    CollectionController::ResetCollectedParts();
    // These lists point at the same parts as _allParts; a pointer left here would let TakeTopPart
    // hand out a part that is no longer carried.
    for (auto& kind : _parts) kind.clear();
    // The new stage starts at full speed, not at the speed of the load just cleared.
    AfterStackChanged();
}

void PlayerCollectionController::ApplyCapacity() {
    // Built from the base each time rather than added to, so repeated calls cannot pile up the
    // increment. A shop capacity of 20 with an increment of 15 gives 35 with the cart and 20 again
    // without it.
    _capacity = shopCapacity_ + (cartPushed_ ? _cartCapacityIncrement : 0);
    // The same stack is a different load under a new capacity: 14 parts are 0.7 of 20 but 0.4 of
    // 35.
    if (_movementController) _movementController->LerpSpeed(LoadFraction());
}

void PlayerCollectionController::SetCapacity(int value) {
    shopCapacity_ = value;
    ApplyCapacity();
}

void PlayerCollectionController::TakeCart() {
    if (cartPushed_) return;
    cartPushed_ = true;
    if (_animationController) {
        // Re-sent around "HaveCart" so the state machine switches to the cart variant.
        const bool cargo = _animationController->GetHaveCargo();
        _animationController->SetHaveCargo(false);
        _animationController->SetHaveCart(true);
        _animationController->SetHaveCargo(cargo);
    }
    // This raises the range using the last load fraction; ApplyCapacity then sets the speed again
    // from the fraction under the new capacity.
    if (_movementController) _movementController->UpdateSpeedLimitsForCart();
    ApplyCapacity();
    if (_cart) _cart->SetActive(true);
    if (_cart && _partsPosCart) MoveStackTo(*_cart, *_partsPosCart);
}

void PlayerCollectionController::DropCart() {
    if (!cartPushed_) return;
    cartPushed_ = false;
    if (_animationController) _animationController->SetHaveCart(false);
    if (_movementController) _movementController->UpdateSpeedLimitsForPlayer();
    ApplyCapacity();
    if (_cart) _cart->SetActive(false);
    if (_partsPosPlayer) MoveStackTo(GetNode(), *_partsPosPlayer);
}

void PlayerCollectionController::MoveStackTo(engine::Node& holder, const engine::Node& place) {
    if (!_planksParent) return;
    // Taking and dropping the cart within kStackMoveTime would otherwise leave two slides pulling
    // the stack towards different places.
    engine::tween::Kill(*_planksParent);
    _planksParent->SetParent(&holder, true);
    engine::tween::LocalMove(*_planksParent, place.LocalPosition(), kStackMoveTime);
    engine::tween::LocalRotateQuaternion(*_planksParent, place.LocalRotation(), kStackMoveTime);
}

void PlayerCollectionController::OnBonusPartsTaken(PartList parts) {
    if (!parts || parts->empty()) return;
    // Room for the whole pile now, not a regrowth every few parts while they fly in.
    _allParts.reserve(_allParts.size() + parts->size());
    // Each kind gets room for the whole pile, which is enough even if every part is of that kind.
    // Sizes do not change in this loop, so a kind met again asks for the same room.
    for (const Part* part : *parts) {
        std::vector<Part*>& kind = _parts[KindIndex(part->partType)];
        kind.reserve(kind.size() + parts->size());
    }
    // The queue is empty only when no pile is in progress. A second pile arriving earlier joins
    // the end and keeps the due time already running.
    if (bonusParts_.empty()) nextBonusPart_ = engine::Time::GameTime() + kBonusPartSeconds;
    bonusParts_.insert(bonusParts_.end(), parts->begin(), parts->end());
}

engine::Routine PlayerCollectionController::TakeBonusParts() {
    while (true) {
        co_await engine::WaitUntil{[this] { return bonusTaken_ < bonusParts_.size(); }};
        // One part every kBonusPartSeconds from the hand-over on; the idle wait above already
        // cost a frame, so a part that is due is taken without another.
        while (bonusTaken_ < bonusParts_.size()) {
            // With a part due at 10.01 and the time at 10.004 the wait is 0.006; at 10.03 it is
            // negative and the part is taken at once. The subtraction is done in double, and only
            // the small difference is narrowed to float.
            const double wait = nextBonusPart_ - engine::Time::GameTime();
            if (wait > 0) co_await engine::WaitSeconds{static_cast<float>(wait)};
            // Counted from now, not from the old due time, so a long frame delays the rest of the
            // pile instead of releasing several parts together.
            nextBonusPart_ = engine::Time::GameTime() + kBonusPartSeconds;
            // The index moves on before the part is stacked, so a routine stopped and started
            // again continues with the next part. Reading by index also holds when a new pile
            // makes the vector reallocate during a wait.
            Part* part = bonusParts_[bonusTaken_++];
            part->ClearInfo();
            CollectOnePart(*part, true, false, false, true);
        }
        // List and index are reset together: an index left at 30 would keep a new pile of 20
        // waiting. The empty list also tells OnBonusPartsTaken to set a fresh due time.
        bonusParts_.clear();
        bonusTaken_ = 0;
    }
}

void PlayerCollectionController::AddPartsCheat(PartType type, int count) {
    PartsPoolController* pools = PartsPoolController::Instance();
    if (!pools) return;
    for (int i = 0; i < count; ++i) {
        Part* part = pools->GetPoolObject(type);
        if (!part) return;
        part->GetNode().SetActive(true);
        // A refused part is in neither list, so it goes back to the pool here.
        if (!CollectOnePart(*part, false, false, false, false)) pools->ReturnToPool(*part);
    }
}

}  // namespace game

#include "game/construction/construct_item.h"

#include <algorithm>

#include "engine/haptics/haptics.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "engine/tween/tweens.h"
#include "game/construction/active_construct_items_handler.h"
#include "game/construction/construct_item_ui.h"
#include "game/construction/construct_node.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/guidance/resources_hint.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/ui/vfx_universal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructItem)

namespace {
constexpr int kCommonReward = 50;
constexpr int kBoosterTutorialPart = 3;
constexpr float kFlightTime = 0.2f;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceTime = 0.7f;
}  // namespace

void ConstructItem::Initialise() {
    if (_initialised) return;
    _initialised = true;
    // However small the tuning divisor makes it, an item needs a part: with none it could
    // never complete and the level would stop there.
    const float divisor = AnalyticsManager::Instance().ConstructionPartsMultiplier();
    _totalPartsCount =
        std::max(1, static_cast<int>(static_cast<float>(_totalPartsCount) / divisor));
    if (_commonReward) _rewardForPart = kCommonReward;
    if (_collider) _collider->SetEnabled(false);
    FitHighlightToTrigger();
    _node = GetNode().GetComponent<ConstructNode>();
    _partToYShader = (_maxY - _minY) / static_cast<float>(_totalPartsCount);
    // Set, not tweened: rising from the shader's "nothing hidden" would flash the whole piece.
    PlaceMaterialsProps(RevealHeight());
    if (_itemUI) {
        if (PartsPoolController* pool = PartsPoolController::Instance())
            _itemUI->SetIcon(pool->GetIcon(_type));
        _itemUI->InitPartsText(_totalPartsCount);
        if (_partsCount > 0) _itemUI->SetPartsText(_partsCount, _totalPartsCount);
    }
}

// The highlight is the hand-over zone drawn on the ground: a disc under the trigger, as wide.
// Only one placed beside the trigger (a child of its object) is fitted; others are left as laid.
void ConstructItem::FitHighlightToTrigger() {
    if (!_trigger || !_highlighter) return;
    engine::Node& disc = _highlighter->GetNode();
    if (disc.Parent() != &_trigger->GetNode()) return;
    const float width = 2.0f * _trigger->Radius();
    const engine::Vec3 centre = _trigger->Center();
    disc.SetLocalScale({width, disc.LocalScale().y, width});
    disc.SetLocalPosition({centre.x, disc.LocalPosition().y, centre.z});
}

void ConstructItem::OnCreate() {
    Initialise();
    if (IsFull()) return;
    if (PartsPoolController* pool = PartsPoolController::Instance())
        _taskConfiguration = {pool->GetName(_type), pool->GetIcon(_type)};
    ActiveConstructItemsHandler::AddToList(*this);
    _announced = true;
    Bus().Broadcast(MessagesKeys::CONSTRUCT_ITEM_ENABLED, this);
    Bus().Broadcast(MessagesKeys::TASK_SELECTED, &_taskConfiguration);
}

bool ConstructItem::IsListable() const {
    return _announced && !IsFull();
}

void ConstructItem::OnEnable() {
    if (IsListable()) ActiveConstructItemsHandler::AddToList(*this);
    if (_isFirstWithBlocks && _type == PartType::Block && !DataController::IsTutorialCompleted())
        Bus().Broadcast(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, this);
    else if (_isFirstWithBricks && _type == PartType::Brick)
        Bus().Broadcast(MessagesKeys::ON_FIRST_BRICK_ITEM_ACTIVE, this);
    if (_activateFirstBot) Bus().Broadcast(MessagesKeys::ACTIVATE_NEXT_BOT, true);
    if (_showGeneratorTutorial) Bus().Broadcast(MessagesKeys::START_GENERATOR_TUTORIAL);
}

// The piece's renderer makes its materials when it is created, which may come after this item
// (a child's renderer) and after a restore; by now everything shown with the item exists.
void ConstructItem::OnStart() {
    if (!IsTweeningReveal()) PlaceMaterialsProps(RevealHeight());
}

bool ConstructItem::IsTweeningReveal() const {
    return _renderer && engine::tween::IsTweening(*_renderer);
}

// A hidden item takes no parts: bots must not walk to it nor the task panel count it.
void ConstructItem::OnDisable() {
    ActiveConstructItemsHandler::RemoveFromList(*this);
}

ConstructNode* ConstructItem::Node() const {
    return _node ? _node : GetNode().GetComponent<ConstructNode>();
}

float ConstructItem::RevealHeight() const {
    if (_fullyActivated) return kFullyRevealed;
    return _minY + static_cast<float>(_partsCount) * _partToYShader;
}

void ConstructItem::InitMaterials() {
    if (!_renderer)
        _renderer = _meshRenderer ? _meshRenderer : GetNode().GetComponent<engine::MeshRenderer>();
}

void ConstructItem::SetMaterialsProps(float yLevel) {
    InitMaterials();
    if (!_renderer) return;
    for (std::size_t i = 0; i < _renderer->MaterialCount(); ++i)
        engine::tween::MaterialFloat(*_renderer, i, kPropKey, yLevel, _duration);
}

void ConstructItem::PlaceMaterialsProps(float yLevel) {
    InitMaterials();
    if (!_renderer) return;
    for (engine::Material& material : _renderer->Materials()) material.SetFloat(kPropKey, yLevel);
}

void ConstructItem::ShowCount() {
    if (_itemUI) _itemUI->SetPartsText(_partsCount, _totalPartsCount);
}

void ConstructItem::SetCanvasScale(bool isMaxScale) {
    if (_itemUI) _itemUI->SetScale(isMaxScale);
}

void ConstructItem::AddPart(Part& part) {
    PartsPoolController* pool = PartsPoolController::Instance();
    if (IsFull()) {
        if (pool) pool->ReturnToPool(part);
        return;
    }
    // The part, and whatever its arrival completes (item, node, stage), are saved as one.
    engine::StorageTransaction step;
    FlyIn(part);
    ++_partsCount;
    if (_partsCount == 1 && _collider) _collider->SetEnabled(true);
    if (_showConveerBooster && _partsCount == kBoosterTutorialPart && DataController::Level() == 0)
        Bus().Broadcast(MessagesKeys::SHOW_BOOSTER_TUTORIAL, BoostType::ConvertingSpeed);
    ShowCount();
    Bus().Broadcast(MessagesKeys::TASK_UPDATED);
    SetMaterialsProps(RevealHeight());
    if (IsFull()) CompleteItem(true);
    OnAddPart.Invoke(*this);
}

// The part leaves the carrier's stack, keeping where it is, and shrinks into the piece at the
// height it has reached; it goes back to its pool when it arrives.
void ConstructItem::FlyIn(Part& part) {
    namespace tw = engine::tween;
    engine::Node& node = part.GetNode();
    node.SetParent(nullptr, true);
    tw::Kill(node);
    const engine::Vec3 at = GetNode().Position();
    const float reached =
        _maxY * (static_cast<float>(_partsCount) / static_cast<float>(_totalPartsCount));
    tw::ShakeRotation(node, kFlightTime, {90, 90, 90}, 10, 90, true);
    tw::Move(node, {at.x, at.y + reached, at.z}, kFlightTime);
    tw::Scale(node, node.LocalScale() * 0.8f, kFlightTime).OnComplete([&part] {
        if (PartsPoolController* pool = PartsPoolController::Instance()) pool->ReturnToPool(part);
    });
}

void ConstructItem::FinalBounce() {
    namespace tw = engine::tween;
    engine::Node& node = GetNode();
    const float y = node.LocalScale().y;
    tw::NewSequence()
        .Append(tw::ScaleY(node, y * kBounceScale, kBounceTime))
        .Append(tw::ScaleY(node, y, kBounceTime))
        .SetEase(engine::tween::Ease::OutBack);
}

void ConstructItem::CompleteItem(bool isNew) {
    ResourcesHint::Hide();
    if (_trigger) _trigger->SetEnabled(false);
    if (_itemUI) _itemUI->GetNode().SetActive(false);
    ActiveConstructItemsHandler::RemoveFromList(*this);
    Bus().Broadcast(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this);
    Bus().Broadcast(MessagesKeys::ON_ITEM_BUILT);
    // Read before the node runs: a final node advances the level.
    _completedOnLevel = DataController::Level();
    if (_node) {
        if (isNew)
            _node->TryComplete();
        else
            _node->TryCompleteRestored();
    }
    if (_highlighter) _highlighter->SetEnabled(false);
    if (isNew) {
        Bus().Broadcast(MessagesKeys::LAUNCH_DOLLARS, &GetNode(), GetNode().Position(),
                        _totalPartsCount, _rewardForPart);
        OnComplete.Invoke();
        OnCompleteWithRef.Invoke(*this);
        engine::Haptics::Current().Play(engine::HapticPreset::MediumImpact);
        VFXUniversal::Effect(VisualEffectEnum::Firework).SetPosition(GetNode().Position()).Play();
        FinalBounce();
        if (_isFinalConstruction) Bus().Broadcast(MessagesKeys::TASK_COMPLETED);
    } else {
        OnActivate.Invoke();
        OnActivateWithRef.Invoke(*this);
    }
}

void ConstructItem::Prepare(int partsCount) {
    Initialise();
    if (IsFull()) return;  // restored already
    // A saved count above the total (the divisor changed since) restores as full.
    _partsCount = std::clamp(partsCount, 0, _totalPartsCount);
    if (_partsCount <= 0) return;
    if (_collider) _collider->SetEnabled(true);
    ShowCount();
    PlaceMaterialsProps(RevealHeight());  // as saved, at once
    if (!IsFull()) return;
    _restored = true;
    CompleteItem(false);
}

void ConstructItem::FullActivation() {
    Initialise();
    ActiveConstructItemsHandler::RemoveFromList(*this);
    Bus().Broadcast(MessagesKeys::ON_ITEM_BUILT_WITH_REF, this);
    _fullyActivated = true;
    _restored = true;
    // Set, not tweened: a building brought back from a save stands at once.
    PlaceMaterialsProps(kFullyRevealed);
    if (_trigger) _trigger->SetEnabled(false);
    if (_itemUI) _itemUI->GetNode().SetActive(false);
    if (_collider) _collider->SetEnabled(true);
    if (_highlighter) _highlighter->SetEnabled(false);
    _partsCount = _totalPartsCount;
    OnFullActivation.Invoke();
}

}  // namespace game

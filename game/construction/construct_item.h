#pragma once
// One visible piece of a building (a wall, a roof, a fence) that needs a fixed number of parts
// of one kind. Carriers standing in the item's trigger hand parts over one at a time with
// AddPart; every part raises the piece's reveal height ("_HideY" on its materials) and advances
// the counter above it. The last part completes the item and tells its node.
//
// Hand-over protocol for carriers: on entering the item's trigger call SetCanvasScale(true) and
// start a routine that, while !IsFull(), takes one part of Type() off the carrier's stack,
// calls AddPart(part) and waits AddPartDuration() seconds of game time; on leaving call
// SetCanvasScale(false). The highlight, placed beside the trigger, is sized to the trigger's
// zone, so the disc on the ground shows where to stand.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/construction/task_configuration.h"
#include "game/core/enums.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
class SphereCollider;
}  // namespace engine

namespace game {

class Part;
class ConstructNode;
class ConstructItemUI;

class ConstructItem final : public engine::Component {
    ENGINE_COMPONENT(ConstructItem)
public:
    static constexpr std::string_view kPropKey = "_HideY";
    // A fully activated piece is revealed above any height a piece reaches.
    static constexpr float kFullyRevealed = 10.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_meshRenderer", &ConstructItem::_meshRenderer).Optional();
        f.Add("_itemUI", &ConstructItem::_itemUI).Optional();
        f.Add("_collider", &ConstructItem::_collider).Optional();
        f.Add("_trigger", &ConstructItem::_trigger).Optional();
        f.Add("_highlighter", &ConstructItem::_highlighter).Optional();
        f.Add("_type", &ConstructItem::_type, PartType::Plank);
        f.Add("_totalPartsCount", &ConstructItem::_totalPartsCount, 1);
        f.Add("_minY", &ConstructItem::_minY, 0.0f);
        f.Add("_maxY", &ConstructItem::_maxY, 1.0f);
        f.Add("_duration", &ConstructItem::_duration, 0.2f);
        f.Add("_rewardForPart", &ConstructItem::_rewardForPart, 20);
        f.Add("_commonReward", &ConstructItem::_commonReward, true);
        f.Add("_isFinalConstruction", &ConstructItem::_isFinalConstruction, false);
        f.Add("_isFirstWithBlocks", &ConstructItem::_isFirstWithBlocks, false);
        f.Add("_isFirstWithBricks", &ConstructItem::_isFirstWithBricks, false);
        f.Add("_activateFirstBot", &ConstructItem::_activateFirstBot, false);
        f.Add("_showConveerBooster", &ConstructItem::_showConveerBooster, false);
        f.Add("_showGeneratorTutorial", &ConstructItem::_showGeneratorTutorial, false);
    }

    // Takes one part, already off the carrier's stack; the item owns it from here and returns
    // it to its pool once it has flown in. Ignored (the part goes back to its pool) when full.
    void AddPart(Part& part);
    // Enlarges (true) or restores (false) the counter; carriers call it on entering and leaving.
    void SetCanvasScale(bool isMaxScale);

    // Restores saved progress without rewards; a count reaching the total completes the item.
    void Prepare(int partsCount);
    // Shows the item as built in an earlier run: no reward, no node, no events but one.
    void FullActivation();
    // isNew: completed in play (pays out and celebrates); false: completed by a restore.
    void CompleteItem(bool isNew);

    PartType Type() const { return _type; }
    int TotalPartsCount() const { return _totalPartsCount; }
    int PartsCount() const { return _partsCount; }
    int PartsLeft() const { return _totalPartsCount - _partsCount; }
    bool IsFull() const { return _partsCount >= _totalPartsCount; }
    float AddPartDuration() const { return _duration; }
    int RewardForPart() const { return _rewardForPart; }
    // The node on the item's object.
    ConstructNode* Node() const;
    engine::MeshRenderer* Highlighter() const { return _highlighter; }
    void SetHighlighter(engine::MeshRenderer* highlighter) { _highlighter = highlighter; }
    // The reveal height the piece shows for its delivered parts.
    float RevealHeight() const;
    const TaskConfiguration& Task() const { return _taskConfiguration; }
    // Whether the item is full because saved progress said so (restored or shown built), not
    // because its last part arrived in this run.
    bool IsRestored() const { return _restored; }
    // The level the item was completed on (read before its node could advance it); -1 before.
    int CompletedOnLevel() const { return _completedOnLevel; }

    engine::Signal<> OnComplete;
    engine::Signal<ConstructItem&> OnCompleteWithRef;
    engine::Signal<> OnActivate;
    engine::Signal<ConstructItem&> OnActivateWithRef;
    engine::Signal<> OnFullActivation;
    engine::Signal<ConstructItem&> OnAddPart;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The creation steps that restoring may need before the item was ever shown.
    void Initialise();
    // Tweens the reveal height of every material of the piece to `yLevel`.
    void SetMaterialsProps(float yLevel);
    // Sets it at once (the piece is not on screen yet).
    void PlaceMaterialsProps(float yLevel);
    bool IsTweeningReveal() const;
    void InitMaterials();
    void FitHighlightToTrigger();
    void FlyIn(Part& part);
    void FinalBounce();
    void ShowCount();
    bool IsListable() const;

    engine::MeshRenderer* _meshRenderer = nullptr;
    ConstructItemUI* _itemUI = nullptr;
    engine::MeshCollider* _collider = nullptr;   // the solid piece, once it has begun
    engine::SphereCollider* _trigger = nullptr;  // where carriers hand parts over
    engine::MeshRenderer* _highlighter = nullptr;
    PartType _type = PartType::Plank;
    int _totalPartsCount = 1;
    float _minY = 0;
    float _maxY = 1;
    float _duration = 0.2f;
    int _rewardForPart = 20;
    bool _commonReward = true;
    bool _isFinalConstruction = false;
    bool _isFirstWithBlocks = false;
    bool _isFirstWithBricks = false;
    bool _activateFirstBot = false;
    bool _showConveerBooster = false;
    bool _showGeneratorTutorial = false;

    int _partsCount = 0;
    float _partToYShader = 0;
    ConstructNode* _node = nullptr;
    engine::MeshRenderer* _renderer = nullptr;  // the piece, once looked up
    TaskConfiguration _taskConfiguration;
    bool _initialised = false;
    bool _fullyActivated = false;
    bool _restored = false;
    bool _announced = false;  // CONSTRUCT_ITEM_ENABLED and TASK_SELECTED sent
    int _completedOnLevel = -1;
};

}  // namespace game

#pragma once
// A node of a building's dependency graph. It completes once all of its required items are
// full; completing shows the objects of its successor nodes (which brings their items on
// screen) and hides others. Every item's object carries one; further nodes stand on their own
// objects (a variant pick, a side mechanic) and complete through TryComplete.
//
// A node completes once, however many of its items report and however often TryComplete is
// called. A completion that replays saved progress (an item restored full) shows the
// successors as in play but asks for no advertisement or review and does not advance the
// level again.

#include <functional>
#include <vector>

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class ConstructItem;

class ConstructNode final : public engine::Component {
    ENGINE_COMPONENT(ConstructNode)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_nodes", &ConstructNode::_nodes);
        f.Add("_hideNodes", &ConstructNode::_hideNodes);
        f.Add("_requiredItems", &ConstructNode::_requiredItems);
        f.Add("_isFinalOnLevel", &ConstructNode::_isFinalOnLevel, false);
        f.Add("_showInt", &ConstructNode::_showInt, false);
        f.Add("_completeOnStart", &ConstructNode::_completeOnStart, false);
        f.Add("_completeWithDelay", &ConstructNode::_completeWithDelay, false);
        f.Add("_delay", &ConstructNode::_delay, 0.0f);
        f.Add("_waitForLevelContinue", &ConstructNode::_waitForLevelContinue, false);
        f.Add("_level", &ConstructNode::_level, 0);
        f.Add("_showStoreReviewOnComplete", &ConstructNode::_showStoreReviewOnComplete, false);
    }

    // Completes the node when its required items are full; otherwise waits for them.
    void TryComplete();
    // The same when saved progress is being replayed.
    void TryCompleteRestored();
    void Complete();
    bool IsRequiredItemsCompleted() const;
    void SubscrubeUncompletedItems();
    // A required item completed in play, or was restored complete.
    void OnItemComplete(ConstructItem& item);
    void OnItemRestored(ConstructItem& item);
    // Shows the successors (after the delay, if any) and tells the building.
    void OnNodeCompleted();
    // CLOSE_CURRENT_LEVEL: the stage `level` was left.
    void OnLevelCompleted(int level);
    void SetOnEnabledCallback(std::function<void()> callback) { OnEnabled = std::move(callback); }

    int Level() const { return _level; }
    bool IsCompleted() const { return _completed; }
    const std::vector<ConstructNode*>& Nodes() const { return _nodes; }
    const std::vector<ConstructItem*>& RequiredItems() const { return _requiredItems; }

    // Invoked whenever the node's object is enabled.
    std::function<void()> OnEnabled;
    // Invoked when the completion is carried out (before delayed successors appear).
    engine::Signal<> OnComplete;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void TryComplete(bool restoring);
    bool AreRequiredItemsRestored() const;
    void ItemReported(ConstructItem& item, bool restoring);
    void CompleteOnce(bool restoring);
    void ShowSuccessors();
    engine::Routine ShowSuccessorsAfterDelay();

    std::vector<ConstructNode*> _nodes;
    std::vector<ConstructNode*> _hideNodes;
    std::vector<ConstructItem*> _requiredItems;
    bool _isFinalOnLevel = false;
    bool _showInt = false;
    bool _completeOnStart = false;
    bool _completeWithDelay = false;
    float _delay = 0;
    bool _waitForLevelContinue = false;
    int _level = 0;
    bool _showStoreReviewOnComplete = false;

    bool _completed = false;
    bool _handedOver = false;  // successors shown (or on their way) and the building told
    bool _reviewOnSuccessors = false;
    bool _listening = false;
};

}  // namespace game

/*
 * Decides when a node is complete and then hands control to its successors. An attempt either
 * completes at once or subscribes to the items that are not yet full, whose reports lead to the
 * same completion step. That step handles one-time effects, while a separate hand-over shows and
 * hides nodes and broadcasts the result. The two are guarded by separate flags because the
 * hand-over may wait for a level to close. Whether saved progress is being replayed is passed
 * along from the first call to the last.
 */
#include "game/construction/construct_node.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "game/ads/ads_manager.h"
#include "game/construction/construct_item.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructNode)

void ConstructNode::OnEnable() {
    if (OnEnabled) OnEnabled();
}

void ConstructNode::OnStart() {
    Bus().AddListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this, &ConstructNode::OnLevelCompleted);
    _listening = true;
    if (_completeOnStart) TryComplete();
}

void ConstructNode::OnDestroy() {
    // A node destroyed before it started has no bus listener to remove.
    if (_listening)
        Bus().RemoveListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this,
                             &ConstructNode::OnLevelCompleted);
    for (ConstructItem* item : _requiredItems)
        if (item) {
            item->OnCompleteWithRef.Remove(this, &ConstructNode::OnItemComplete);
            item->OnActivateWithRef.Remove(this, &ConstructNode::OnItemRestored);
        }
}

bool ConstructNode::IsRequiredItemsCompleted() const {
    // Null entries count as full, and an empty list passes, so a node without required items
    // completes on its first attempt.
    return std::all_of(_requiredItems.begin(), _requiredItems.end(),
                       [](const ConstructItem* item) { return !item || item->IsFull(); });
}

void ConstructNode::TryComplete() {
    TryComplete(false);
}

void ConstructNode::TryCompleteRestored() {
    TryComplete(true);
}

// A node whose items were all full from saved progress when it first tries (one shown by a
// restored node, completing on start) replays that progress too.
bool ConstructNode::AreRequiredItemsRestored() const {
    // The empty check matters because all_of is true for an empty list, which would make a node
    // without items look restored and skip its one-time effects.
    return !_requiredItems.empty() &&
           std::all_of(_requiredItems.begin(), _requiredItems.end(),
                       [](const ConstructItem* item) { return !item || item->IsRestored(); });
}

void ConstructNode::TryComplete(bool restoring) {
    if (_completed) return;
    if (IsRequiredItemsCompleted())
        CompleteOnce(restoring || AreRequiredItemsRestored());
    else
        SubscrubeUncompletedItems();
}

// Each item is subscribed once, however often TryComplete runs before it is full.
void ConstructNode::SubscrubeUncompletedItems() {
    for (ConstructItem* item : _requiredItems) {
        if (!item || item->IsFull()) continue;
        // Removing before adding keeps a repeated attempt from registering the same handler twice.
        item->OnCompleteWithRef.Remove(this, &ConstructNode::OnItemComplete);
        item->OnActivateWithRef.Remove(this, &ConstructNode::OnItemRestored);
        item->OnCompleteWithRef.Add(this, &ConstructNode::OnItemComplete);
        item->OnActivateWithRef.Add(this, &ConstructNode::OnItemRestored);
    }
}

void ConstructNode::OnItemComplete(ConstructItem& item) {
    ItemReported(item, false);
}

void ConstructNode::OnItemRestored(ConstructItem& item) {
    ItemReported(item, true);
}

void ConstructNode::ItemReported(ConstructItem& item, bool restoring) {
    item.OnCompleteWithRef.Remove(this, &ConstructNode::OnItemComplete);
    item.OnActivateWithRef.Remove(this, &ConstructNode::OnItemRestored);
    // The report that fills the set decides the mode: with one item restored earlier and the last
    // finished in play, the completion counts as played.
    if (!_completed && IsRequiredItemsCompleted()) CompleteOnce(restoring);
}

void ConstructNode::Complete() {
    CompleteOnce(false);
}

void ConstructNode::CompleteOnce(bool restoring) {
    if (_completed) return;
    // Set before any broadcast, so a listener that calls back into this node returns early instead
    // of completing it again.
    _completed = true;
    engine::StorageTransaction step;
    // What a completion in play earns or asks for once; replaying saved progress must not
    // repeat it (the level was advanced and the advertisement shown back then).
    if (!restoring) {
        if (_showInt) AdsManager::Instance().ShowInter("PartBuilt" + GetNode().Name());
        if (_isFinalOnLevel) {
            Bus().Broadcast(MessagesKeys::FINAL_ITEM_COMPLETED);
            DataController::SetLevel(DataController::Level() + 1);
            DataController::SetStage(DataController::Stage() + 1);
        }
    }
    // Remembered in a field because the successors may appear much later, after a delay or a level
    // change, when the restoring argument is gone.
    _reviewOnSuccessors = _showStoreReviewOnComplete && !restoring;
    if (!_waitForLevelContinue) OnNodeCompleted();
}

void ConstructNode::OnNodeCompleted() {
    if (_handedOver) return;
    _handedOver = true;
    // The delay applies only while the object is active in the hierarchy; otherwise the successors
    // appear immediately.
    if (_completeWithDelay && GetNode().ActiveInHierarchy())
        StartRoutine(ShowSuccessorsAfterDelay());
    else
        ShowSuccessors();
    OnComplete.Invoke();
}

engine::Routine ConstructNode::ShowSuccessorsAfterDelay() {
    co_await engine::WaitSeconds{_delay};
    ShowSuccessors();
}

void ConstructNode::ShowSuccessors() {
    if (_reviewOnSuccessors) Bus().Broadcast(MessagesKeys::SHOW_STORE_REVIEW_POPUP);
    _reviewOnSuccessors = false;
    for (ConstructNode* node : _nodes)
        if (node) node->GetNode().SetActive(true);
    // Hiding comes after showing, so a node in both lists ends up hidden.
    for (ConstructNode* node : _hideNodes)
        if (node) node->GetNode().SetActive(false);
    Bus().Broadcast(MessagesKeys::ON_NODE_COMPLETED, this);
}

void ConstructNode::OnLevelCompleted(int level) {
    if (_waitForLevelContinue && level == _level) OnNodeCompleted();
}

}  // namespace game

#pragma once
// The construct items now accepting parts: shown, created and not yet full. Bots choose their
// targets from it and the task panel sums its counters. Items keep themselves in it as they
// are shown, hidden and completed.

#include <vector>

#include "engine/scene/component.h"

namespace game {

class ConstructItem;

class ActiveConstructItemsHandler final : public engine::Component {
    ENGINE_COMPONENT(ActiveConstructItemsHandler)
public:
    static const std::vector<ConstructItem*>& ActiveItems();
    // Adds the item unless it is listed already.
    static void AddToList(ConstructItem& item);
    // Removes the item if it is listed.
    static void RemoveFromList(ConstructItem& item);
    // CLEAR_COLLECTED_PARTS: drops every item that is no longer shown. Items still on screen
    // stay: a stage change that clears after the next stage's items appeared must not leave
    // them unlisted for good.
    static void ClearList();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClearCollectedParts();
};

}  // namespace game

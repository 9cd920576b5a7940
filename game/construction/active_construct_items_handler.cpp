/*
 * Keeps one list of raw ConstructItem pointers behind static functions, so callers reach it
 * without holding a handler. An enabled handler component adds one thing: it turns the
 * CLEAR_COLLECTED_PARTS message into ClearList. The list owns nothing, so an item must be taken
 * out before it is destroyed.
 */
#include "game/construction/active_construct_items_handler.h"

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/construction/construct_item.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActiveConstructItemsHandler)

namespace {
std::vector<ConstructItem*>& Items() {
    static std::vector<ConstructItem*> items;
    return items;
}
}  // namespace

// Hands out the live vector, not a copy: an item that completes or is hidden during a loop over it
// erases its entry and invalidates the iterators.
const std::vector<ConstructItem*>& ActiveConstructItemsHandler::ActiveItems() {
    return Items();
}

void ActiveConstructItemsHandler::AddToList(ConstructItem& item) {
    if (std::find(Items().begin(), Items().end(), &item) == Items().end()) Items().push_back(&item);
}

void ActiveConstructItemsHandler::RemoveFromList(ConstructItem& item) {
    std::erase(Items(), &item);
}

void ActiveConstructItemsHandler::ClearList() {
    std::erase_if(Items(), [](const ConstructItem* item) { return !item->IsActiveAndEnabled(); });
}

void ActiveConstructItemsHandler::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                                             &ActiveConstructItemsHandler::OnClearCollectedParts);
}

void ActiveConstructItemsHandler::OnDisable() {
    engine::EventBus::Instance().RemoveListener(
        MessagesKeys::CLEAR_COLLECTED_PARTS, this,
        &ActiveConstructItemsHandler::OnClearCollectedParts);
}

void ActiveConstructItemsHandler::OnClearCollectedParts() {
    ClearList();
}

}  // namespace game

/*
 * Ties a building's items to saved progress and to the bus. Activation reads the completed-item
 * count, switches on the root nodes and replays the saved part counts into the items. From then on
 * each delivered part writes the progress map back, and each completion raises the count and logs
 * an event. Picking this building's type later shows the root nodes and replays the map again. The
 * map is keyed by position in the item list, so reordering that list would assign old saves to the
 * wrong items.
 */
#include "game/construction/construction_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructionManager)

void ConstructionManager::OnCreate() {
    const std::string_view type = engine::EnumName(_type);
    _buildingKey = std::string(CONSTR_KEY).append(type);
    _partsKey = std::string(ITEM_PART_KEY).append(type);
    _itemsDict = {};
    for (ConstructItem* item : _items)
        if (item) {
            // These item subscriptions are made once at creation and, unlike the bus listeners,
            // stay in place while the component is disabled.
            item->OnCompleteWithRef.Add(this, &ConstructionManager::OnItemComplete);
            item->OnAddPart.Add(this, &ConstructionManager::OnPartBuilt);
        }
}

void ConstructionManager::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_NODE_COMPLETED, this,
                      &ConstructionManager::CheckForRequiredNode);
    Bus().AddListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED_WITH_TYPE, this,
                      &ConstructionManager::ActivateRootNodes);
}

void ConstructionManager::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_NODE_COMPLETED, this,
                         &ConstructionManager::CheckForRequiredNode);
    Bus().RemoveListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED_WITH_TYPE, this,
                         &ConstructionManager::ActivateRootNodes);
}

void ConstructionManager::Activate() {
    // Read before the items are restored, so a completion reported from then on adds to the saved
    // count and not to zero.
    _itemsBuiltCount = engine::Storage::Prefs().GetInt(_partsKey, 0);
    OnLevelLoaded();
    Bus().Broadcast(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET, static_cast<int>(_items.size()));
}

void ConstructionManager::OnLevelLoaded() {
    for (ConstructNode* node : _rootNodes)
        if (node) node->GetNode().SetActive(true);
    LoadCostruction();
}

void ConstructionManager::LoadCostruction() {
    _itemsDict = engine::Storage::Saves().Load(_buildingKey, engine::IntMap{});
    for (const auto& [index, count] : _itemsDict) {
        const auto slot = static_cast<std::size_t>(index);
        // The sign is tested first because a negative index cast to size_t becomes a huge value. A
        // bad entry is skipped and the remaining ones still load.
        if (index < 0 || slot >= _items.size() || !_items[slot]) {
            engine::log::Error("'{}': saved progress names item {} of {}; skipped", _buildingKey,
                               index, _items.size());
            continue;
        }
        _items[slot]->Prepare(count);
    }
}

int ConstructionManager::IndexOf(const ConstructItem& item) const {
    const auto it = std::find(_items.begin(), _items.end(), &item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

void ConstructionManager::OnPartBuilt(ConstructItem& item) {
    if (&item == RootItem()) Bus().Broadcast(MessagesKeys::STOP_ARROW_POINTING);
    const int index = IndexOf(item);
    if (index < 0) return;
    // Stores the item's running total, not an increment: the third part of item 2 sets entry 2 to
    // 3. The whole map is saved on each part, so a later reload finds current counts.
    _itemsDict.Set(index, item.PartsCount());
    engine::Storage::Saves().Save(_buildingKey, _itemsDict);
}

void ConstructionManager::OnItemComplete(ConstructItem& item) {
    // Counts completed items, not parts. The fifth one, completed on level 3, is logged as
    // "lvl3_5_" followed by the type name.
    ++_itemsBuiltCount;
    engine::Storage::Prefs().SetInt(_partsKey, _itemsBuiltCount);
    // The level the item was built on: a final node has advanced Level by now.
    AnalyticsManager::LogEvent(AnalyticsEnum::Item_completed,
                               fmt::format("lvl{}_{}_{}", item.CompletedOnLevel(), _itemsBuiltCount,
                                           engine::EnumName(_type)));
}

void ConstructionManager::ActivateRootNodes(BuildingsType type) {
    if (type != _type) return;
    // The arrow is left out for the DogHouse at stage 0 and when there is no root item; the nodes
    // are activated either way.
    if (!(type == BuildingsType::DogHouse && DataController::Stage() == 0) && RootItem())
        Bus().Broadcast(MessagesKeys::START_ARROW_POINTING, &RootItem()->GetNode());
    for (ConstructNode* node : _rootNodes)
        if (node) node->GetNode().SetActive(true);
    // A choice made in an earlier run, selected again at once: its progress comes back.
    LoadCostruction();
}

void ConstructionManager::CheckForRequiredNode(ConstructNode* node) {
    // The broadcast carries nodes of other buildings too; erasing one that is not listed changes
    // nothing.
    std::erase(_requiredNodes, node);
}

}  // namespace game

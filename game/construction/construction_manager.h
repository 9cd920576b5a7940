#pragma once
// One building: an ordered list of construct items (an item's index is its identity in saved
// progress), the nodes shown when it starts, and its saved progress. Every delivered part is
// saved at once under "CONSTRUCTION_" + the building's type in the file save store; restoring
// replays the saved counts in the order items first received a part, which is an order in
// which their nodes were revealed.

#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/storage/int_map.h"
#include "game/core/enums.h"

namespace game {

class ConstructItem;
class ConstructNode;

class ConstructionManager final : public engine::Component {
    ENGINE_COMPONENT(ConstructionManager)
public:
    static constexpr std::string_view CONSTR_KEY = "CONSTRUCTION_";
    static constexpr std::string_view ITEM_PART_KEY = "BuiltItemsCount_";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_items", &ConstructionManager::_items);
        f.Add("_rootNodes", &ConstructionManager::_rootNodes);
        f.Add("_requiredNodes", &ConstructionManager::_requiredNodes);
        f.Add("_type", &ConstructionManager::_type, BuildingsType::Default);
    }

    // Starts the building: counts, root nodes and saved progress.
    void Activate();
    void OnLevelLoaded();
    void LoadCostruction();
    // A variant of this type was picked: its root nodes appear.
    void ActivateRootNodes(BuildingsType type);
    void OnItemComplete(ConstructItem& item);
    void OnPartBuilt(ConstructItem& item);
    void CheckForRequiredNode(ConstructNode* node);

    ConstructItem* RootItem() const { return _items.empty() ? nullptr : _items.front(); }
    const std::vector<ConstructItem*>& Items() const { return _items; }
    const std::vector<ConstructNode*>& RootNodes() const { return _rootNodes; }
    BuildingsType Type() const { return _type; }
    const std::string& BuildingKey() const { return _buildingKey; }
    const engine::IntMap& SavedParts() const { return _itemsDict; }
    int ItemsBuiltCount() const { return _itemsBuiltCount; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int IndexOf(const ConstructItem& item) const;

    std::vector<ConstructItem*> _items;
    std::vector<ConstructNode*> _rootNodes;
    std::vector<ConstructNode*> _requiredNodes;
    BuildingsType _type = BuildingsType::Default;

    std::string _buildingKey;
    std::string _partsKey;
    engine::IntMap _itemsDict;
    int _itemsBuiltCount = 0;
};

}  // namespace game

#pragma once
// One building's entry in its level's list of finished buildings: it reports when the node
// that means "finished" completes, and shows the building finished at once when the level is
// restored.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class BuildingPickItem;
class ConstructItem;
class ConstructNode;

class ConstructionSaver final : public engine::Component {
    ENGINE_COMPONENT(ConstructionSaver)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_objects", &ConstructionSaver::_objects);
        f.Add("_saverNode", &ConstructionSaver::_saverNode);
        f.Add("_picker", &ConstructionSaver::_picker).Optional();
        f.Add("_pickerItem", &ConstructionSaver::_pickerItem).Optional();
    }

    // Shows the building as built in an earlier run, with its extra objects; no rewards. The
    // entry that chose it goes; with `isLast` (the building finished last) the step that
    // followed it in play — a picker — comes up again, and passes on at once when its choice
    // was saved.
    void Activate(bool isLast);
    // The building is one variant of a choice: only selecting its entry starts it.
    bool IsVariant() const { return _pickerItem != nullptr; }
    // The saver node completed: the building is finished.
    void OnSaverNodeComplete();

protected:
    void OnCreate() override;

private:
    std::vector<engine::Node*> _objects;
    ConstructNode* _saverNode = nullptr;
    engine::Node* _picker = nullptr;
    BuildingPickItem* _pickerItem = nullptr;
    std::vector<ConstructItem*> _items;
};

// Marks a saver's object in level data; it has no behaviour.
class ConstructSaverEvent final : public engine::Component {
    ENGINE_COMPONENT(ConstructSaverEvent)
};

}  // namespace game

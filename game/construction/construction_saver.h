#pragma once
// One building's entry in its level's list of finished buildings: it reports when the node
// that means "finished" completes, and shows the building finished at once when the level is
// restored.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class ConstructItem;
class ConstructNode;

class ConstructionSaver final : public engine::Component {
    ENGINE_COMPONENT(ConstructionSaver)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_objects", &ConstructionSaver::_objects);
        f.Add("_saverNode", &ConstructionSaver::_saverNode);
    }

    // Shows the building as built in an earlier run, with its extra objects; no rewards.
    void Activate(bool isLast);
    // The saver node completed: the building is finished.
    void OnSaverNodeComplete();

protected:
    void OnCreate() override;

private:
    std::vector<engine::Node*> _objects;
    ConstructNode* _saverNode = nullptr;
    std::vector<ConstructItem*> _items;
};

// Marks a saver's object in level data; it has no behaviour.
class ConstructSaverEvent final : public engine::Component {
    ENGINE_COMPONENT(ConstructSaverEvent)
};

}  // namespace game

/*
 * Bakes the navigation surface with chosen nodes temporarily active. BakeAll shows the level-wide
 * nodes, BakeItems adds the construct items and SimpleBake builds; each of the first two restores
 * its own nodes as it returns, passing the build's result up.
 */
#include "game/mechanics/navigation_surface_baker.h"

#include <utility>

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/construction/construct_item.h"
#include "game/core/level_controller.h"
#include "game/production/converting_conveer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NavigationSurfaceBaker)

namespace {
// Nodes shown for a bake, each with the flag it had, to put back afterwards.
class ShownForBake {
public:
    void Show(engine::Node& node) {
        // The flag is read before it changes: an inactive node shown twice records false, then
        // true, and undoing them in reverse ends on false.
        shown_.emplace_back(&node, node.ActiveSelf());
        node.SetActive(true);
    }
    template <class T>
    void ShowAll(const std::vector<T*>& components) {
        for (T* component : components) Show(component->GetNode());
    }
    ~ShownForBake() {
        // Backwards, so a node shown twice ends as it first was.
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) it->first->SetActive(it->second);
    }

private:
    std::vector<std::pair<engine::Node*, bool>> shown_;
};
}  // namespace

bool NavigationSurfaceBaker::BakeAll() {
    engine::Scene& scene = GetScene();
    // Lives until BakeAll returns, so these nodes are still shown while BakeItems builds the
    // surface.
    ShownForBake shown;
    shown.ShowAll(scene.FindObjectsOfType<LevelController>(true));
    shown.ShowAll(scene.FindObjectsOfType<ConvertingConveer>(true));
    for (engine::Node* node : _enableObjects)
        if (node) shown.Show(*node);
    return BakeItems(scene.FindObjectsOfType<ConstructItem>(true));
}

bool NavigationSurfaceBaker::BakeItems(const std::vector<ConstructItem*>& items) {
    ShownForBake shown;
    shown.ShowAll(items);
    return SimpleBake();
}

bool NavigationSurfaceBaker::SimpleBake() {
    return _surface->Build();
}

}  // namespace game

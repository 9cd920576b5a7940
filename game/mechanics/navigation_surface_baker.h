#pragma once
// The level author's step that bakes the navigation surface of a level as the bots will walk it
// once everything is built: every stage (level controller), every converting conveyor and the
// listed extra objects are shown for the bake, every construct item with them (their built
// colliders are the obstacles), and each is put back as it was afterwards. SimpleBake bakes the
// scene as it stands. Nothing runs on its own: the author (or a tool) calls these.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class NavMeshSurface;
class Node;
}  // namespace engine

namespace game {

class ConstructItem;

class NavigationSurfaceBaker final : public engine::Component {
    ENGINE_COMPONENT(NavigationSurfaceBaker)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_surface", &NavigationSurfaceBaker::_surface);
        f.Add("_enableObjects", &NavigationSurfaceBaker::_enableObjects);
        f.Add("_bake", &NavigationSurfaceBaker::_bake, false);  // an authoring toggle
    }

    // Shows the stages, converters, extra objects and items, bakes, and puts them back.
    bool BakeAll();
    // Bakes with every one of `items` shown, then gives each its own active flag back.
    bool BakeItems(const std::vector<ConstructItem*>& items);
    // Bakes the scene as it stands.
    bool SimpleBake();

private:
    engine::NavMeshSurface* _surface = nullptr;
    std::vector<engine::Node*> _enableObjects;
    bool _bake = false;
};

}  // namespace game

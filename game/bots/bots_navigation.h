#pragma once
// Keeps the bots' navigation mesh in step with the level: built again when a stage has loaded
// (the shared objects have moved to it), when an item is built (its piece is now solid) and when
// it is shown again after being hidden, so bots path around everything solid. Events only;
// nothing per frame. The surface builds on the next fixed step a bot walks, so a run of items
// built before then costs one build.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

class BotsNavigation final : public engine::Component {
    ENGINE_COMPONENT(BotsNavigation)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_surface", &BotsNavigation::_surface).Optional();
    }

    void Rebuild();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NavMeshSurface* _surface = nullptr;
};

}  // namespace game

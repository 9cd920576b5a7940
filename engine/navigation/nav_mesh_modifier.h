#pragma once
// Says how a node and everything below it (down to the next modifier) takes part in building
// the navigation mesh: left out, kept off (its surfaces never walkable), or with its mesh
// renderers counted as static geometry alongside the colliders.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshModifier final : public Component {
    ENGINE_COMPONENT(NavMeshModifier)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_ignoreFromBuild", &NavMeshModifier::_ignoreFromBuild, false);
        f.Add("_notWalkable", &NavMeshModifier::_notWalkable, false);
        f.Add("_includeRenderers", &NavMeshModifier::_includeRenderers, false);
    }

    bool IgnoreFromBuild() const { return _ignoreFromBuild; }
    bool NotWalkable() const { return _notWalkable; }
    bool IncludeRenderers() const { return _includeRenderers; }

private:
    bool _ignoreFromBuild;
    bool _notWalkable;
    bool _includeRenderers;
};

}  // namespace engine

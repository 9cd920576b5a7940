#pragma once
// The registry of the keyed info pointers (one per scene): GetPointer(key) is the first pointer
// of `_pointers` with that key. A key no pointer has is a level-data fault: it is logged once and
// answered with none, so callers skip the hint rather than chain calls on nothing.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace game {

class Pointer;

class PointerUniversal final : public engine::Component {
    ENGINE_COMPONENT(PointerUniversal)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_pointers", &PointerUniversal::_pointers);
    }

    // The registry of the active scene, found there on first use and whenever one is enabled.
    static PointerUniversal* Instance();
    Pointer* GetPointer(PointerEnum type);

protected:
    void OnEnable() override;

private:
    std::vector<Pointer*> _pointers;
    bool _reportedMissing[3] = {};
};

}  // namespace game

#pragma once
// The start of a choice of what to build next (a house or a garage, which fountain). Shown as
// a node's successor, or by a saver restoring the building before the choice, it moves the
// camera to the plot and asks the level's picker controller (through the level loader) to
// show the entries of `_types` open and the others closed; the player's movement is locked
// until an entry is selected. With no types (or Default first) it only moves the camera;
// `_isFinal` makes showing it announce that the stage's required work is done.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/core/messages_keys.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class BuildingPicker final : public engine::Component {
    ENGINE_COMPONENT(BuildingPicker)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_camera", &BuildingPicker::_camera);
        f.Add("_types", &BuildingPicker::_types);
        f.Add("_isFinal", &BuildingPicker::_isFinal, false);
    }

    const BuildingsTypeList& Types() const { return _types; }
    bool OffersChoice() const {
        return !_types.empty() && _types.front() != BuildingsType::Default;
    }
    // An entry was selected.
    void OnSelected();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::VirtualCamera* _camera = nullptr;
    BuildingsTypeList _types;
    bool _isFinal = false;
    bool listening_ = false;
};

}  // namespace game

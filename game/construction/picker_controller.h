#pragma once
// The variant entries of one stage. Opening a choice locks the player's movement and hides
// the joystick, then opens every offered entry (the camera follows the last one opened) and
// closes the rest; an entry of MainHall never stays open — reaching it closes them all and
// gives movement back. A choice already made in an earlier run (an offered variant with
// saved building progress) is selected at once instead of being asked again.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class BuildingPickItem;

class PickerController final : public engine::Component {
    ENGINE_COMPONENT(PickerController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_pickItems", &PickerController::_pickItems);
    }

    void ActivatePickers(const BuildingsTypeList& types, engine::VirtualCamera* camera);
    void DeactivatePickers();
    // Every entry among the controller's descendants, hidden ones too: used when level data
    // lists none.
    void FindPickers();

    const std::vector<BuildingPickItem*>& PickItems() const { return _pickItems; }

protected:
    void OnCreate() override;

private:
    std::vector<BuildingPickItem*> _pickItems;
};

}  // namespace game

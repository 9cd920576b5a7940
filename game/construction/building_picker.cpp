/*
 * Opens a building choice when enabled and cleans up once an entry is selected. OnEnable hides the
 * boosters and mechanic buttons, registers the camera, then either broadcasts the offer or just
 * switches the camera. `listening_` is true while an answer is awaited, and both OnSelected and
 * OnDisable use it to remove the listener once.
 */
#include "game/construction/building_picker.h"

#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "game/core/bus.h"
#include "game/levels/camera_switcher.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuildingPicker)

void BuildingPicker::OnEnable() {
    Bus().Broadcast(MessagesKeys::HIDE_BOOSTERS);
    CameraSwitcher::Register(_camera);
    // Before the entries open: a choice made in an earlier pass is selected at once, and what
    // the selection shows again must stay shown.
    Bus().Broadcast(MessagesKeys::HIDE_MECHANIC_BUTTONS);
    if (OffersChoice()) {
        // Listening starts before the offer goes out, because the answer can come back while that
        // broadcast is still running.
        listening_ = true;
        Bus().AddListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED, this,
                          &BuildingPicker::OnSelected);
        Bus().Broadcast(MessagesKeys::ON_BUILDING_PICKER_ENABLED, _types, _camera);
    } else {
        CameraSwitcher::SwitchCamera(_camera);
    }
    if (_isFinal) Bus().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

void BuildingPicker::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    Bus().RemoveListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED, this,
                         &BuildingPicker::OnSelected);
}

void BuildingPicker::OnSelected() {
    if (!listening_) return;
    listening_ = false;
    Bus().RemoveListener(MessagesKeys::ON_BUILDING_PICKER_SELECTED, this,
                         &BuildingPicker::OnSelected);
    Bus().Broadcast(MessagesKeys::UNHIDE_MECHANIC_BUTTONS);
    CameraSwitcher::Unregister(_camera);
}

}  // namespace game

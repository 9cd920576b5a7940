/*
 * Offers the player a choice between building variants, or repeats a choice already made.
 * ActivatePickers takes movement and the joystick away and opens the entries whose type is on
 * offer; DeactivatePickers closes the entries and gives both back.
 */
#include "game/construction/picker_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/construction/building_pick_item.h"
#include "game/construction/construction_manager.h"
#include "game/core/bus.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PickerController)

namespace {
// Only the presence of the building's progress entry counts, not its content.
bool HasSavedProgress(BuildingsType type) {
    return engine::Storage::Saves().Exists(
        std::string(ConstructionManager::CONSTR_KEY).append(engine::EnumName(type)));
}
}  // namespace

void PickerController::OnCreate() {
    // A list given in level data wins; the children are searched only when it is empty.
    if (_pickItems.empty()) FindPickers();
}

void PickerController::FindPickers() {
    _pickItems.clear();
    GetNode().GetComponentsInChildren(_pickItems, true);
}

void PickerController::ActivatePickers(const BuildingsTypeList& types,
                                       engine::VirtualCamera* camera) {
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
    for (BuildingPickItem* item : _pickItems) {
        if (!item) continue;
        // A main hall entry cancels the whole offer: entries opened earlier in this loop are
        // closed again and the controls return.
        if (item->Type() == BuildingsType::MainHall) {
            DeactivatePickers();
            return;
        }
        // Every variant on offer stays open (not only the last type's), so the player has a
        // choice; each one opened moves the camera, the last one keeps it.
        item->Activate(std::find(types.begin(), types.end(), item->Type()) != types.end(), camera);
    }
    // This needs a second pass, after every entry has been opened or not. A variant with saved
    // progress was chosen before, so its click is repeated for the player; the first match in list
    // order wins.
    for (BuildingPickItem* item : _pickItems)
        if (item && item->IsOpen() && HasSavedProgress(item->Type())) {
            item->OnButtonClicked();
            return;
        }
}

void PickerController::DeactivatePickers() {
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    for (BuildingPickItem* item : _pickItems) {
        if (!item) continue;
        item->Deactivate();
        engine::log::Debug("触发隐藏");
    }
}

}  // namespace game

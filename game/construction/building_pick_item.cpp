/*
 * Runs one entry of a building choice, from preview to selection. Activate shows either the open
 * or the closed preview and makes it pulse; Deactivate hides both and restores their size. A tap
 * on the open entry is announced on the bus, then completes the ConstructNode on the same object
 * and disables the entry. The scales recorded in OnCreate are what Deactivate goes back to.
 */
#include "game/construction/building_pick_item.h"

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/channel/ivra_manager.h"
#include "game/construction/construct_node.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/core/transform_extensions.h"
#include "game/levels/camera_switcher.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuildingPickItem)

void BuildingPickItem::OnCreate() {
    // The global scales go on first, so the local scales recorded below already include them.
    TransformExtensions::SetGlobalScale(*_activeObject, _activeGlobalScale);
    TransformExtensions::SetGlobalScale(*_unactiveObject, _unactiveGlobalScale);
    _node = GetNode().GetComponent<ConstructNode>();
    _selectButton->SetInteractable(true);
    _selectButton->OnClick().Add(this, &BuildingPickItem::OnButtonClicked);
    if (_nameText) _nameText->SetKey(_name);
    _activeObject->SetActive(false);
    _unactiveObject->SetActive(false);
    _activeStartScale = _activeObject->LocalScale();
    _unactiveStartScale = _unactiveObject->LocalScale();
}

void BuildingPickItem::OnDestroy() {
    _selectButton->OnClick().Remove(this, &BuildingPickItem::OnButtonClicked);
}

bool BuildingPickItem::NoCanvasActive() const {
    // Tests the whole hierarchy: a preview switched on under a hidden parent counts as not shown,
    // and IsOpen then turns taps away too.
    return !_activeObject->ActiveInHierarchy() && !_unactiveObject->ActiveInHierarchy();
}

bool BuildingPickItem::IsOpen() const {
    return _activeObject->ActiveInHierarchy();
}

void BuildingPickItem::Pulse(engine::Node& preview) {
    // Ends an earlier pulse so that two never drive the same scale. A local scale of 2 gives a
    // punch of 0.2, and -1 loops it without end, until Kill.
    engine::tween::Kill(preview);
    engine::tween::PunchScale(preview, preview.LocalScale() / 10.0f, kPulseSeconds, 1, 1)
        .SetLoops(-1)
        .SetLink(preview);
}

void BuildingPickItem::Activate(bool isOpen, engine::VirtualCamera* camera) {
    engine::Node& shown = isOpen ? *_activeObject : *_unactiveObject;
    engine::Node& hidden = isOpen ? *_unactiveObject : *_activeObject;
    engine::tween::Kill(hidden);
    hidden.SetActive(false);
    shown.SetActive(true);
    Pulse(shown);
    if (isOpen) {
        if (camera) {
            camera->SetFollow(&shown);
            CameraSwitcher::SwitchCamera(camera);
        }
        if (_isNeedToPoint) Bus().Broadcast(MessagesKeys::START_POINTING, &shown, false);
    }
    IvraManager::Instance().ShowBigNative();
    IvraManager::Instance().ShowInter();
}

void BuildingPickItem::Deactivate() {
    IvraManager::Instance().HideBigNative();
    // Has to be tested before the previews are hidden; afterwards the open one is never active and
    // STOP_POINTING would not go out.
    if (_activeObject->ActiveInHierarchy() && _isNeedToPoint)
        Bus().Broadcast(MessagesKeys::STOP_POINTING);
    _activeObject->SetActive(false);
    _unactiveObject->SetActive(false);
    // The pulses stop before the scales are put back, or a running one could overwrite the
    // restored size.
    engine::tween::Kill(*_activeObject);
    engine::tween::Kill(*_unactiveObject);
    _activeObject->SetLocalScale(_activeStartScale);
    _unactiveObject->SetLocalScale(_unactiveStartScale);
}

void BuildingPickItem::OnButtonClicked() {
    // A closed entry's button belongs to a variant not on offer.
    if (selected_ || !IsOpen()) return;
    // Set before the broadcasts and never reset, so a second tap cannot log or complete the choice
    // again.
    selected_ = true;
    AnalyticsManager::LogEvent(AnalyticsEnum::Building_selected, _name);
    Bus().Broadcast(MessagesKeys::UNHIDE_BOOSTERS);
    Bus().Broadcast(MessagesKeys::ON_BUILDING_PICKER_SELECTED);
    if (_activateManagerRootNodes)
        Bus().Broadcast(MessagesKeys::ON_BUILDING_PICKER_SELECTED_WITH_TYPE, _type);
    CameraSwitcher::SwitchToMain();
    // An entry without a ConstructNode on its object unlocks nothing but still closes.
    if (_node) _node->TryComplete();
    GetNode().SetActive(false);
    SetEnabled(false);
}

}  // namespace game

/*
 * Switches the assigned picker node on when ACTIVATE_BOOTH_PICKER arrives; hiding it again is left
 * to others.
 */
#include "game/construction/booth_picker_activator.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoothPickerActivator)

void BoothPickerActivator::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::ACTIVATE_BOOTH_PICKER, this,
                                             &BoothPickerActivator::ActivatePicker);
}

// Mirrors OnEnable with the same message, object and method, so the bus keeps no pointer to a
// disabled component.
void BoothPickerActivator::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ACTIVATE_BOOTH_PICKER, this,
                                                &BoothPickerActivator::ActivatePicker);
}

void BoothPickerActivator::ActivatePicker() {
    _picker->SetActive(true);
}

}  // namespace game

/*
 * Ties one building to its level's list of finished buildings, in both directions. Completion of
 * the saver node goes out as a bus message carrying this component, and Activate later switches
 * the building's items and extra objects on in one go.
 */
#include "game/construction/construction_saver.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/construction/building_pick_item.h"
#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/construction/construction_manager.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructionSaver)
ENGINE_REGISTER_COMPONENT(ConstructSaverEvent)

void ConstructionSaver::OnCreate() {
    if (_saverNode) _saverNode->OnComplete.Add(this, &ConstructionSaver::OnSaverNodeComplete);
    // The list is copied once, from a manager on this same node; without one it stays empty and
    // Activate shows only the extra objects.
    if (auto* manager = GetNode().GetComponent<ConstructionManager>()) _items = manager->Items();
}

void ConstructionSaver::OnSaverNodeComplete() {
    engine::EventBus::Instance().Broadcast(MessagesKeys::CONSTRUCTION_READY_FOR_SAVE, this);
}

void ConstructionSaver::Activate(bool isLast) {
    for (ConstructItem* item : _items)
        if (item) {
            item->GetNode().SetActive(true);
            item->FullActivation();
        }
    for (engine::Node* object : _objects)
        if (object) object->SetActive(true);
    if (_pickerItem) _pickerItem->GetNode().SetActive(false);
    if (isLast && _picker) _picker->SetActive(true);
}

}  // namespace game

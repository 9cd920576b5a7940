/*
 * Gives the cart to an entrant that has a PlayerCollectionController, records that through
 * DataController and hides its own node. OnCreate reads the same record, so a trigger created
 * after the cart was taken hides at once.
 */
#include "game/production/cart_trigger.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/data_controller.h"
#include "game/player/player_collection_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CartTrigger)

void CartTrigger::OnCreate() {
    if (DataController::IsCartTook()) GetNode().SetActive(false);
}

void CartTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.GetNode().GetComponent<PlayerCollectionController>();
    if (!player) return;
    player->TakeCart();
    DataController::SetIsCartTook(true);
    GetNode().SetActive(false);
}

}  // namespace game

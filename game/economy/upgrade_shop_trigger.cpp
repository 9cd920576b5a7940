/*
 * Turns the player's entry into and exit from the trigger volume into the open broadcast and the
 * mark's state; colliders without the player tag are ignored.
 */
#include "game/economy/upgrade_shop_trigger.h"

#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/economy/upgrade_shop_exclamation_mark.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeShopTrigger)

namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void UpgradeShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetNode().CompareTag(kPlayerTag)) return;
    if (OnPlayerEnterAction) OnPlayerEnterAction();
    engine::EventBus::Instance().Broadcast(MessagesKeys::OPEN_UPGRADE_SHOP);
    // Comes after the broadcast, since a Check set off by it could still show the mark before the
    // flag is set.
    if (_mark) {
        _mark->Hide();
        _mark->SetIsPlayerInShop(true);
    }
}

void UpgradeShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.GetNode().CompareTag(kPlayerTag) || !_mark) return;
    // Cleared first, as Check shows nothing while the flag is set.
    _mark->SetIsPlayerInShop(false);
    _mark->Check();
}

}  // namespace game

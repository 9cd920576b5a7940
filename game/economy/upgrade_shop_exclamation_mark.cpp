/*
 * Turns on a bobbing mark when the player is outside the shop and some item in _items can be
 * bought. Item state broadcasts run Check, which can only switch the mark on; the shop trigger
 * hides it and keeps the in-shop flag.
 */
#include "game/economy/upgrade_shop_exclamation_mark.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/messages_keys.h"
#include "game/economy/upgrade_item.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeShopExclamationMark)

void UpgradeShopExclamationMark::OnCreate() {
    engine::Node& node = GetNode();
    // Swings between the placed height and 0.5 above it, half a second each way, without end.
    engine::tween::LocalMoveY(node, node.LocalPosition().y + 0.5f, 0.5f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
    // Only the mesh is switched off, so the node stays active and the component keeps listening.
    _mesh->SetEnabled(false);
}

void UpgradeShopExclamationMark::OnStart() {
    Check();
}

void UpgradeShopExclamationMark::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_UPGRADE_ITEM_STATE_CHANGED, this,
                                             &UpgradeShopExclamationMark::Check);
}

void UpgradeShopExclamationMark::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_UPGRADE_ITEM_STATE_CHANGED, this,
                                                &UpgradeShopExclamationMark::Check);
}

bool UpgradeShopExclamationMark::IsShown() const {
    return _mesh->Enabled();
}

void UpgradeShopExclamationMark::Hide() {
    _mesh->SetEnabled(false);
}

void UpgradeShopExclamationMark::Check() {
    _isUpgradeAvailable = false;
    for (const UpgradeItem* item : _items)
        if (item && item->IsAvailable()) _isUpgradeAvailable = true;
    if (_isUpgradeAvailable && !_isPlayerInShop) _mesh->SetEnabled(true);
}

}  // namespace game

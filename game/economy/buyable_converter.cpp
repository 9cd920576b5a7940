/*
 * Decides by level and _id whether a converter is offered, given or held back. OnCreate either
 * restores a saved purchase or calls Introduce, and each closed stage calls Introduce again. A
 * converter held back for an item goes through OnFirstItemActive and Enable, with a camera visit
 * if it has a camera, to Arrive, which offers or gives it. OnBuy and OnActivate both end in
 * Announce, which tells the rest of the game and saves the id.
 */
#include "game/economy/buyable_converter.h"

#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_item.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/levels/camera_switcher.h"
#include "game/player/player_offload_controller.h"
#include "game/production/converting_conveer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableConverter)

namespace {
// The offloading component may sit on the collider's own node or on a parent, so both are
// searched.
bool IsPlayerOffloader(engine::Collider& collider) {
    engine::Node& node = collider.GetNode();
    return node.GetComponent<PlayerOffloadController>() ||
           node.GetComponentInParent<PlayerOffloadController>();
}
}  // namespace

void BuyableConverter::OnCreate() {
    BuyableObject::OnCreate();
    if (_objectToBuy) _conveer = _objectToBuy->GetComponentInChildren<ConvertingConveer>(true);
    // Done before a saved purchase is restored, so the conveer has its id by then.
    if (_conveer) _conveer->SetId(_id);
    if (DataController::IsConverterBought(_id)) {
        Buy(false);
        return;
    }
    Introduce(DataController::Level());
}

void BuyableConverter::OnEnable() {
    BuyableObject::OnEnable();
    Bus().AddListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this, &BuyableConverter::Reenable);
    Bus().AddListener(MessagesKeys::SHOW_CONVEER, this, &BuyableConverter::MoveCamera);
}

void BuyableConverter::OnStart() {
    BuyableObject::OnStart();
    if (IsOffered()) ShowPanelObject(true);  // offered already at creation (later levels)
}

void BuyableConverter::OnDisable() {
    Bus().RemoveListener(MessagesKeys::CLOSE_CURRENT_LEVEL, this, &BuyableConverter::Reenable);
    Bus().RemoveListener(MessagesKeys::SHOW_CONVEER, this, &BuyableConverter::MoveCamera);
}

void BuyableConverter::OnDestroy() {
    // OnDisable keeps the item listeners, so a disabled spot still hears its first item. They have
    // to go here at the latest, or the bus would call a destroyed object.
    StopWaiting();
}

// On level 0, id 0 waits for the first block item and any other id for the first brick item. Id 1
// is hidden on level 1 without waiting for anything, and on level 2 it waits for a brick. In the
// remaining cases, such as id 0 on level 1, the converter is given or offered at once, depending
// on _isNeedToBuy.
void BuyableConverter::Introduce(int level) {
    StopWaiting();
    if (level == 0) {
        Disable();
        WaitForItem(_id != 0);
    } else if (level == 1 && _id == 1) {
        Disable();
    } else if (level == 2 && _id == 1) {
        Disable();
        WaitForItem(true);
    } else if (!_isNeedToBuy) {
        Buy(true);
    } else {
        ShowOffer();
    }
}

// A new stage of the same level: the converter is offered again, and is not usable until then.
void BuyableConverter::Reenable(int /*closedStage*/) {
    // Cleared before Introduce, because ShowOffer returns early for a bought converter.
    _isBought = false;
    SetShown(_objectToBuy, false);
    Introduce(DataController::Level());
}

void BuyableConverter::Disable() {
    SetShown(_objectToHide, false);
}

void BuyableConverter::WaitForItem(bool bricks) {
    // One flag per message keeps a repeated call from adding the listener twice, and tells
    // StopWaiting which ones to remove.
    bool& waiting = bricks ? _waitingForBricks : _waitingForBlocks;
    if (waiting) return;
    waiting = true;
    Bus().AddListener(bricks ? MessagesKeys::ON_FIRST_BRICK_ITEM_ACTIVE
                             : MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE,
                      this, &BuyableConverter::OnFirstItemActive);
}

void BuyableConverter::StopWaiting() {
    if (_waitingForBlocks)
        Bus().RemoveListener(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, this,
                             &BuyableConverter::OnFirstItemActive);
    if (_waitingForBricks)
        Bus().RemoveListener(MessagesKeys::ON_FIRST_BRICK_ITEM_ACTIVE, this,
                             &BuyableConverter::OnFirstItemActive);
    _waitingForBlocks = _waitingForBricks = false;
}

void BuyableConverter::OnFirstItemActive(ConstructItem* item) {
    // Only the first item counts: later ones no longer reach this spot.
    StopWaiting();
    Enable(item);
}

void BuyableConverter::Enable(ConstructItem* /*item*/) {
    if (_isBought) return;
    if (!_camera) {
        Arrive();
        return;
    }
    engine::VirtualCamera* camera = _camera;
    if (!camera->GetNode().ActiveSelf()) camera->GetNode().SetActive(true);
    CameraSwitcher::Register(camera);
    // The spot may be destroyed while the camera is away; the weak reference then comes back null
    // and nothing is offered.
    const engine::Weak<BuyableConverter> self{this};
    CameraSwitcher::SwitchCameraForSeconds(
        camera, kCameraSeconds, [camera] { CameraSwitcher::Unregister(camera); },
        [self] {
            if (BuyableConverter* spot = self.Get()) spot->Arrive();
        });
}

void BuyableConverter::Arrive() {
    // Tested again because the converter may have been bought during the camera visit.
    if (_isBought) return;
    if (_isNeedToBuy)
        ShowOffer();
    else
        Buy(true);
}

void BuyableConverter::MoveCamera(int id) {
    // Every enabled converter hears this message, and only the one with the matching id and a
    // camera responds.
    if (id != _id || !_camera) return;
    engine::VirtualCamera* camera = _camera;
    CameraSwitcher::Register(camera);
    CameraSwitcher::SwitchCameraForSeconds(camera, kCameraSeconds,
                                           [camera] { CameraSwitcher::Unregister(camera); });
}

void BuyableConverter::ShowOffer() {
    if (_isBought) return;
    SetShown(_objectToHide, true);
    if (_placeHolder) SetShown(_placeHolder, true);
    InitPanel(LocalizedName());
    if (_buyableCanvas) _buyableCanvas->EnableCanvas();
    ShowPanelObject(true);
}

void BuyableConverter::OnBuy() {
    if (_conveer) {
        // Copied into locals so that the start action holds no pointer to this spot. OnActivate
        // sets no such action, so the starting parts come only with OnBuy.
        const int parts = _startOutputParts;
        ConvertingConveer* conveer = _conveer;
        _conveer->SetOnStartAction([conveer, parts] { conveer->AddOutputParts(parts); });
    }
    Announce();
}

void BuyableConverter::OnActivate() {
    Announce();
}

void BuyableConverter::Announce() {
    // Only converter 0 brings up the speed booster, after a delay, and not on level 0.
    if (_id == 0 && DataController::Level() != 0)
        Invoke(kBoosterOfferDelay,
               [] { Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::ConvertingSpeed); });
    Bus().Broadcast(MessagesKeys::ON_CONVERTER_BOUGHT_ID, _id);
    Bus().Broadcast(MessagesKeys::ON_CONVERTER_BOUGHT);
    DataController::SaveConverter(_id);
}

void BuyableConverter::TintGhost(bool near) {
    // OnTriggerStay calls this again and again while the player is inside; without the test each
    // call would start a new tween.
    if (near == _ghostLit) return;
    _ghostLit = near;
    for (engine::MeshRenderer* renderer : _transparentMesh)
        if (renderer)
            engine::tween::ChangeColor(*renderer, 0, near ? _transparentActive : _transparent,
                                       kGhostTintSeconds);
}

void BuyableConverter::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerOffloader(other)) TintGhost(true);
}

void BuyableConverter::OnTriggerStay(engine::Collider& other) {
    if (IsPlayerOffloader(other)) TintGhost(true);
}

// Any collider that leaves dims the ghost. If the player is still inside, the next OnTriggerStay
// lights it again.
void BuyableConverter::OnTriggerExit(engine::Collider& /*other*/) {
    TintGhost(false);
}

}  // namespace game

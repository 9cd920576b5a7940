/*
 * Gives a debug build a panel of shortcut buttons. Wire pairs each button with its handler, and
 * OnCreate and OnDestroy run it to attach and detach them. DisableUI records the canvases it
 * closes in _closedCanvases, which EnableUI reads to reopen them. The other handlers pass straight
 * on to the player, the ads manager, the level loader or the event bus.
 */
#include "game/ui/cheat.h"

#ifndef NDEBUG

#include <algorithm>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage_transaction.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/level_loader.h"
#include "game/core/messages_keys.h"
#include "game/player/player_collection_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Cheat)

// Applies `op(button, handler)` to every button with its handler, for wiring and unwiring.
template <class Op>
void Cheat::Wire(Op op) {
    // Attaching and detaching share this list, so a button added here gets both. Unset buttons are
    // passed on too, which is why each op tests for null.
    op(_addBricksButton, &Cheat::AddBricks);
    op(_addBlocksButton, &Cheat::AddBlocks);
    op(_addWoodButton, &Cheat::AddWood);
    op(_disableUIButton, &Cheat::DisableUI);
    op(_enableUIButton, &Cheat::EnableUI);
    op(_disableAdsButton, &Cheat::DisableAds);
    op(_enableAdsButton, &Cheat::EnableAds);
    op(_nextLevelButton, &Cheat::NextLevel);
    op(_winStageButton, &Cheat::WinStage);
    op(_toggleButton, &Cheat::ToggleButtons);
}

void Cheat::OnCreate() {
    Wire([this](engine::Button* button, void (Cheat::*handler)()) {
        if (button) button->OnClick().Add(this, handler);
    });
}

void Cheat::OnDestroy() {
    Wire([this](engine::Button* button, void (Cheat::*handler)()) {
        if (button) button->OnClick().Remove(this, handler);
    });
}

void Cheat::AddParts(PartType type) {
    // A configured controller wins; otherwise the scene is searched on each press, since the
    // result is not stored.
    PlayerCollectionController* player =
        _playerCollectionController ? _playerCollectionController
                                    : GetScene().FindObjectOfType<PlayerCollectionController>();
    if (player) player->AddPartsCheat(type, kPartsPerPress);
}

// The panel's own canvas is any canvas above it or inside it.
bool Cheat::Keeps(const engine::Canvas& canvas) const {
    const engine::Node& node = canvas.GetNode();
    if (&node == &GetNode() || GetNode().IsChildOf(node) || node.IsChildOf(GetNode())) return true;
    return std::find(_canvasDisablingExceptions.begin(), _canvasDisablingExceptions.end(),
                     &canvas) != _canvasDisablingExceptions.end();
}

void Cheat::DisableUI() {
    for (engine::Canvas* canvas : GetScene().FindObjectsOfType<engine::Canvas>()) {
        // Canvases already off are not recorded, so EnableUI leaves them off. A second press in a
        // row finds nothing new to close and keeps the first press's list.
        if (!canvas->Enabled() || Keeps(*canvas)) continue;
        canvas->SetEnabled(false);
        _closedCanvases.emplace_back(canvas);
    }
    SetJoystickAlpha(0);
}

void Cheat::EnableUI() {
    // The references are weak because a canvas may be destroyed while the UI is hidden; such
    // entries are skipped.
    for (const engine::Weak<engine::Canvas>& canvas : _closedCanvases)
        if (canvas) canvas->SetEnabled(true);
    _closedCanvases.clear();
    SetJoystickAlpha(1);
}

void Cheat::SetJoystickAlpha(float alpha) {
    for (engine::Image* image : _joystickImages)
        if (image) image->SetAlpha(alpha);
}

void Cheat::DisableAds() {
    AdsManager::Instance().RemoveAds();
}

void Cheat::EnableAds() {
    AdsManager::Instance().SetAdsRemoved(false);
}

void Cheat::NextLevel() {
    if (_levelLoader) _levelLoader->LoadNextLevelDebug();
}

void Cheat::WinStage() {
    {
        // The transaction spans the first broadcast and both counters, so level 3, stage 2 becomes
        // level 4, stage 3 as one step. The inner block ends it before ON_REQUIRED_NODES_COMPLETED
        // goes out, so those listeners run outside the transaction.
        engine::StorageTransaction step;
        engine::EventBus::Instance().Broadcast(MessagesKeys::FINAL_ITEM_COMPLETED);
        DataController::SetLevel(DataController::Level() + 1);
        DataController::SetStage(DataController::Stage() + 1);
    }
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
}

void Cheat::ToggleButtons() {
    if (_buttons) _buttons->SetActive(!_buttons->ActiveSelf());
}

}  // namespace game

#endif  // NDEBUG

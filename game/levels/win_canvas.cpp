/*
 * Shows the win screen on a bus message and leaves it through the button. Both ways go through
 * Toggle, which keeps the canvas, the button's pulse and the glow in step. The pulse is a single
 * sequence built in OnCreate, then paused and restarted but not rebuilt, so OnCreate has to run
 * before Toggle. The button's listener lasts from OnCreate to OnDestroy, the bus listener only
 * while the component is enabled.
 */
#include "game/levels/win_canvas.h"

#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/channel/sdk_manager.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {
ENGINE_REGISTER_COMPONENT(WinCanvas)

void WinCanvas::OnCreate() {
    using namespace engine::tween;
    _nextLevelButton->OnClick().Add(this, &WinCanvas::OnNextLevel);
    engine::Node& button = _nextLevelButton->GetNode();
    _shakingButtonSeq = NewSequence();
    // One round takes 0.8 seconds: up to 1.1 in 0.2, down to 0.9 in 0.4 and back to 1.0 in 0.2.
    // Ending at the scale it started from lets the loop restart without a jump.
    _shakingButtonSeq.Append(Scale(button, 1.1f, 0.2f).SetEase(Ease::Linear))
        .Append(Scale(button, 0.9f, 0.4f).SetEase(Ease::Linear))
        .Append(Scale(button, 1.0f, 0.2f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart)
        .SetAutoKill(false)
        .SetLink(*this);
    // Held until Toggle(true) restarts it, so the button does not pulse behind a hidden screen.
    _shakingButtonSeq.Pause();
}

void WinCanvas::OnDestroy() {
    _nextLevelButton->OnClick().Remove(this, &WinCanvas::OnNextLevel);
}

void WinCanvas::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_REQUIRED_NODES_COMPLETED, this, &WinCanvas::OnReqComplete);
}

void WinCanvas::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_REQUIRED_NODES_COMPLETED, this,
                         &WinCanvas::OnReqComplete);
}

bool WinCanvas::IsShown() const {
    return _canvas->IsActiveAndEnabled();
}

void WinCanvas::Toggle(bool isActive) {
    _canvas->SetEnabled(isActive);
    if (isActive) {
        engine::Node& button = _nextLevelButton->GetNode();
        // The last pause may have caught the button anywhere between 0.9 and 1.1, so it is put
        // back to the scale the pulse starts from.
        button.SetLocalScale({1, 1, 1});
        // Not killed by target: that would end the pulse, which is built once.
        _shakingButtonSeq.Restart();
        if (_winGlowParticles) _winGlowParticles->Play();
        return;
    }
    _shakingButtonSeq.Pause();
    if (_winGlowParticles) _winGlowParticles->Pause();
}

void WinCanvas::OnReqComplete() {
    Toggle(true);
    SDKManager::Instance().ShowBigNative();
    SDKManager::Instance().ShowInters();
}

void WinCanvas::OnNextLevel() {
    Toggle(false);
    SDKManager::Instance().HideBigNative();
    Bus().Broadcast(MessagesKeys::NEXT_LEVEL_CLICKED);
    // The level is read only after the first broadcast has returned. Reading it earlier would miss
    // a change made by that message's listeners.
    Bus().Broadcast(MessagesKeys::OPEN_GLOBAL_MAP, DataController::Level());
}

}  // namespace game

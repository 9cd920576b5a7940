#include "game/channel/desktop/desktop_ad_overlay.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "game/channel/desktop/desktop_channel_node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopAdOverlay)

DesktopAdOverlay& DesktopAdOverlay::Instance() {
    return DesktopChannelComponent<DesktopAdOverlay>();
}

int DesktopAdOverlay::SecondsShown() const {
    return showing_ ? static_cast<int>(std::ceil(secondsLeft_ - 1e-6)) : 0;
}

bool DesktopAdOverlay::Show(DesktopAdKind kind, float seconds, Finished onFinished) {
    if (showing_) return false;
    showing_ = true;
    kind_ = kind;
    secondsLeft_ = seconds;
    onFinished_ = std::move(onFinished);
    pause_.Acquire();
    return true;
}

void DesktopAdOverlay::Close() {
    if (showing_) Finish(false);
}

void DesktopAdOverlay::OnUpdate() {
    if (!showing_) return;
    // Real time: the game under the advertisement is paused.
    secondsLeft_ -= engine::Time::UnscaledDeltaTime();
    if (secondsLeft_ <= 1e-6) Finish(true);
}

void DesktopAdOverlay::OnDestroy() {
    pause_.Release();
}

void DesktopAdOverlay::Finish(bool watchedToEnd) {
    showing_ = false;
    secondsLeft_ = 0;
    pause_.Release();
    if (Finished done = std::exchange(onFinished_, nullptr)) done(watchedToEnd);
}

}  // namespace game

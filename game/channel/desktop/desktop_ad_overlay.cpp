#include "game/channel/desktop/desktop_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/localisation/localisation.h"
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

void DesktopAdOverlay::OnEnable() {
    if (_closeButton) _closeButton->OnClick().Add(this, &DesktopAdOverlay::Close);
}

void DesktopAdOverlay::OnDisable() {
    if (_closeButton) _closeButton->OnClick().Remove(this, &DesktopAdOverlay::Close);
}

bool DesktopAdOverlay::Show(DesktopAdKind kind, float seconds, Finished onFinished) {
    if (showing_) return false;
    showing_ = true;
    kind_ = kind;
    secondsLeft_ = seconds;
    secondsShown_ = -1;
    onFinished_ = std::move(onFinished);
    pause_.Acquire();
    if (_title)
        _title->SetKey(kind == DesktopAdKind::Rewarded ? "Rewarded video" : "Advertisement");
    ShowCountdown();
    if (_screen) _screen->SetActive(true);
    return true;
}

void DesktopAdOverlay::Close() {
    if (showing_) Finish(false);
}

void DesktopAdOverlay::OnUpdate() {
    if (!showing_) return;
    // Real time: the game under the advertisement is paused.
    secondsLeft_ -= engine::Time::UnscaledDeltaTime();
    if (secondsLeft_ <= 1e-6)
        Finish(true);
    else
        ShowCountdown();
}

void DesktopAdOverlay::ShowCountdown() {
    const int seconds = SecondsShown();
    if (!_countdown || seconds == secondsShown_) return;
    secondsShown_ = seconds;
    // A rewarded video says what waiting earns; the others only count down.
    std::string text = std::to_string(seconds);
    if (kind_ == DesktopAdKind::Rewarded) {
        // Placed by hand: a translation with stray braces must not stop the game.
        std::string format = engine::Translate("Reward in {0} s");
        if (const std::size_t at = format.find("{0}"); at != std::string::npos)
            text = format.replace(at, 3, text);
    }
    _countdown->SetText(std::move(text));
}

void DesktopAdOverlay::OnDestroy() {
    pause_.Release();
}

void DesktopAdOverlay::Finish(bool watchedToEnd) {
    showing_ = false;
    secondsLeft_ = 0;
    pause_.Release();
    if (_screen) _screen->SetActive(false);
    if (Finished done = std::exchange(onFinished_, nullptr)) done(watchedToEnd);
}

}  // namespace game

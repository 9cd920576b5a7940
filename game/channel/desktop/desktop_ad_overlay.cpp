#include "game/channel/desktop/desktop_ad_overlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "game/channel/desktop/desktop_channel_node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopAdOverlay)

namespace {
// The longest countdown line written, in bytes.
constexpr std::size_t kCountdownRoom = 128;
}  // namespace

DesktopAdOverlay& DesktopAdOverlay::Instance() {
    return DesktopChannelComponent<DesktopAdOverlay>();
}

int DesktopAdOverlay::SecondsShown() const {
    return showing_ ? static_cast<int>(std::ceil(secondsLeft_ - 1e-6)) : 0;
}

void DesktopAdOverlay::OnCreate() {
    // The first advertisement comes in play.
    if (_countdown) _countdown->ReserveText(kCountdownRoom);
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
    // A rewarded video says what waiting earns; the others only count down. Written into a
    // buffer of its own: the countdown changes while the game runs on underneath.
    std::string_view format = "{0}";
    if (kind_ == DesktopAdKind::Rewarded) format = engine::TranslateView("Reward in {0} s");
    // Placed by hand: a translation with stray braces must not stop the game.
    const std::size_t at = format.find("{0}");
    std::array<char, kCountdownRoom> buffer;
    const auto written =
        at == std::string_view::npos
            ? fmt::format_to_n(buffer.data(), buffer.size(), "{}", seconds)
            : fmt::format_to_n(buffer.data(), buffer.size(), "{}{}{}", format.substr(0, at),
                               seconds, format.substr(at + 3));
    _countdown->SetText({buffer.data(), std::min(written.size, buffer.size())});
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

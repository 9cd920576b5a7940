#pragma once
// A full-screen advertisement of the desktop channel: it covers the game, pauses it, counts
// down in real time and offers a close button. Watched to the end it reports true; closed
// early, false. One advertisement is shown at a time.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/channel/desktop/desktop_game_pause.h"

namespace game {

enum class DesktopAdKind { Splash, Interstitial, Rewarded };

class DesktopAdOverlay final : public engine::Component {
    ENGINE_COMPONENT(DesktopAdOverlay)
public:
    using Finished = std::function<void(bool watchedToEnd)>;

    // The widgets; without them the overlay still runs (and draws nothing).
    template <class F>
    static void Reflect(F& f) {
        f.Add("_screen", &DesktopAdOverlay::_screen).Optional();
        f.Add("_title", &DesktopAdOverlay::_title).Optional();
        f.Add("_countdown", &DesktopAdOverlay::_countdown).Optional();
        f.Add("_closeButton", &DesktopAdOverlay::_closeButton).Optional();
    }

    // The overlay of the running engine, created on first use and kept across scene loads.
    static DesktopAdOverlay& Instance();

    bool IsShowing() const { return showing_; }
    DesktopAdKind Kind() const { return kind_; }
    // Whole seconds left, as the countdown shows them.
    int SecondsShown() const;

    // False, and nothing happens, while another advertisement is up.
    bool Show(DesktopAdKind kind, float seconds, Finished onFinished);
    // The close button: ends the advertisement early.
    void Close();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Finish(bool watchedToEnd);
    void ShowCountdown();

    engine::Node* _screen = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _countdown = nullptr;
    engine::Button* _closeButton = nullptr;

    bool showing_ = false;
    DesktopAdKind kind_ = DesktopAdKind::Interstitial;
    double secondsLeft_ = 0;
    int secondsShown_ = -1;
    Finished onFinished_;
    DesktopGamePause pause_;
};

}  // namespace game

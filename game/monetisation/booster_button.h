#pragma once
// One kind of booster (BoostType): an offer button that slides in at the screen edge, and the
// countdown panel that replaces it while the boost runs. The first offer of each kind is free
// (a badge, no video); later ones cost a rewarded video, and the boost starts only when the
// reward is granted. A boost broadcasts ON_BOOSTER_STATE_CHANGED (kind, true) and, when its
// countdown ends, (kind, false); the kind may be offered again after _reloadTime seconds, and
// the converting-speed and bots kinds then offer themselves.
//
// Boosts are not saved: a restart ends a running boost and its listeners start from off.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Node;
class UiRect;
}  // namespace engine

namespace game {

class Timer;

class BoosterButton final : public engine::Component {
    ENGINE_COMPONENT(BoosterButton)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_type", &BoosterButton::_type, BoostType::PlayerSpeed);
        f.Add("_boostTime", &BoosterButton::_boostTime, 180);
        f.Add("_reloadTime", &BoosterButton::_reloadTime, 30);
        f.Add("_button", &BoosterButton::_button);
        f.Add("_buttonRect", &BoosterButton::_buttonRect);
        f.Add("_timer", &BoosterButton::_timer);
        f.Add("_timerRect", &BoosterButton::_timerRect);
        f.Add("_popupScreen", &BoosterButton::_popupScreen).Optional();
        f.Add("_freeObject", &BoosterButton::_freeObject).Optional();
    }

    // Anchored x of the button and the countdown on screen and at rest off screen.
    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 150;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kTimerDelay = 0.5f;
    static constexpr float kCloseReload = 30;

    BoostType Type() const { return _type; }
    int BoostTime() const { return _boostTime; }
    // May be offered now: not offered, running or cooling down, and the booster tutorial done.
    bool CanBeShown() const;
    void SetCanBeShown(bool value) { _canBeShown = value; }
    bool IsFree() const { return _isFree; }
    bool IsOffered() const { return _offered; }
    bool IsBoosting() const { return _boosting; }
    // Offered and slid all the way in.
    bool HasArrived() const;
    std::string ButtonPath() const;

    // Returns whether the offer slid in (false: it was counted back out).
    bool ShowButton(bool isFree);
    void OnClick();
    void HideButton();
    // What the player taps; the hand of the booster tutorial points at it.
    engine::Node& TapTarget() const;
    void Boost();
    void HideTimer();
    void OnClose();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReofferAfter(float seconds);

    BoostType _type = BoostType::PlayerSpeed;
    int _boostTime = 180;
    int _reloadTime = 30;
    engine::Button* _button = nullptr;
    engine::UiRect* _buttonRect = nullptr;
    Timer* _timer = nullptr;
    engine::UiRect* _timerRect = nullptr;
    engine::Node* _popupScreen = nullptr;
    engine::Node* _freeObject = nullptr;

    bool _canBeShown = true;
    bool _isFree = false;
    bool _offered = false;
    bool _boosting = false;
};

}  // namespace game

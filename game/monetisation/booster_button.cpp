/*
 * Takes one booster from offer to cool-down. ShowButton slides the button in, OnClick boosts at
 * once when the offer is free or asks for a rewarded video first, Boost starts the countdown, and
 * HideTimer ends it and schedules the next availability. _canBeShown stays false from the offer
 * until the reload delay, OnClose or SetCanBeShown raises it again.
 * PopupBoostersCanvas::ActiveBoostersCount is shared state that is only lowered here, once for a
 * refused offer and once for a finished boost.
 */
#include "game/monetisation/booster_button.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ads_manager.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/monetisation/popup_boosters_canvas.h"
#include "game/ui/rect_slide.h"
#include "game/ui/timer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoosterButton)

namespace {
constexpr std::string_view kPlacement = "Booster";

bool OffersItself(BoostType type) {
    return type == BoostType::ConvertingSpeed || type == BoostType::Bots;
}
}  // namespace

// Tuning replaces the reflected boost time for three kinds, while Bots keeps the field's value.
// Both rects start at kHiddenX so that the first slide comes from off screen.
void BoosterButton::OnCreate() {
    const AnalyticsManager& tuning = AnalyticsManager::Instance();
    switch (_type) {
        case BoostType::PlayerSpeed:
            _boostTime = tuning.SpeedTime();
            break;
        case BoostType::ConvertingSpeed:
            _boostTime = tuning.ConveerTime();
            break;
        case BoostType::SellReward:
            _boostTime = tuning.SellTime();
            break;
        case BoostType::Bots:
            break;
    }
    _buttonRect->SetAnchoredPosition({kHiddenX, _buttonRect->AnchoredPosition().y});
    _timerRect->SetAnchoredPosition({kHiddenX, _timerRect->AnchoredPosition().y});
    if (_freeObject) _freeObject->SetActive(false);
}

void BoosterButton::OnEnable() {
    _button->OnClick().Add(this, &BoosterButton::OnClick);
}

void BoosterButton::OnDisable() {
    _button->OnClick().Remove(this, &BoosterButton::OnClick);
}

bool BoosterButton::HasArrived() const {
    // The tolerance is one unit: x = 0.6 counts as arrived, x = 1 does not.
    return _offered && std::abs(_buttonRect->AnchoredPosition().x - kShownX) < 1;
}

std::string BoosterButton::ButtonPath() const {
    return _button->GetNode().Path();
}

bool BoosterButton::CanBeShown() const {
    return _canBeShown && DataController::WasBoosterTutorial();
}

void BoosterButton::ReofferAfter(float seconds) {
    // The kind is copied so that the delayed callback does not read this object.
    const BoostType type = _type;
    Invoke(seconds, [type] { Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, type); });
}

bool BoosterButton::ShowButton(bool isFree) {
    if (!CanBeShown()) {
        if (OffersItself(_type)) ReofferAfter(static_cast<float>(_reloadTime));
        // The caller must have counted this offer already; a refusal gives that count back.
        --PopupBoostersCanvas::ActiveBoostersCount;
        engine::log::Error("Minus!CanBeShown{}", PopupBoostersCanvas::ActiveBoostersCount);
        return false;
    }
    if (_freeObject) _freeObject->SetActive(isFree);
    _isFree = isFree;
    _canBeShown = false;
    _offered = true;
    SlideRectX(*_buttonRect, kShownX, kSlideSeconds, engine::tween::Ease::OutBack);
    return true;
}

engine::Node& BoosterButton::TapTarget() const {
    return _button ? _button->GetNode() : GetNode();
}

void BoosterButton::HideButton() {
    SlideRectX(*_buttonRect, kHiddenX, kSlideSeconds, engine::tween::Ease::InBack);
}

void BoosterButton::OnClick() {
    // The first tap clears _offered, so further taps while the button slides out cannot start a
    // second boost or video.
    if (!_offered) return;
    _offered = false;
    HideButton();
    if (_isFree) {
        if (_type == BoostType::ConvertingSpeed && DataController::Level() == 0) {
            Bus().Broadcast(MessagesKeys::STOP_POINTING);
            Bus().Broadcast(MessagesKeys::SHOW_CONVEER, 0);
        }
        Boost();
        return;
    }
    AdsManager::Instance().ShowRewardVideo(
        std::string(kPlacement), [this] { Boost(); }, this);
}

void BoosterButton::Boost() {
    // A repeated grant during a boost is dropped. The flag is set before the broadcast, so
    // listeners already see IsBoosting() as true.
    if (_boosting) return;
    _boosting = true;
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, _type, true);
    _timer->StartForSeconds(_boostTime, kTimerDelay, [this] { HideTimer(); });
    SlideRectX(*_timerRect, kShownX, kSlideSeconds, engine::tween::Ease::OutBack);
}

void BoosterButton::HideTimer() {
    // This guard lets each boost lower the shared count only once, even if HideTimer is called
    // again.
    if (!_boosting) return;
    _boosting = false;
    --PopupBoostersCanvas::ActiveBoostersCount;
    engine::log::Error("MinusHideTimer{}", PopupBoostersCanvas::ActiveBoostersCount);
    SlideRectX(*_timerRect, kHiddenX, kSlideSeconds, engine::tween::Ease::InBack);
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, _type, false);
    const BoostType type = _type;
    // The cool-down counts from the end of the boost: with _reloadTime 30, the kind becomes
    // available 30 seconds after the countdown panel starts to leave.
    Invoke(static_cast<float>(_reloadTime), [this, type] {
        _canBeShown = true;
        if (OffersItself(type)) Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, type);
    });
}

void BoosterButton::OnClose() {
    // Bots becomes available at once, the other kinds after kCloseReload seconds, and only
    // ConvertingSpeed then asks to be offered again.
    switch (_type) {
        case BoostType::PlayerSpeed:
        case BoostType::SellReward:
            Invoke(kCloseReload, [this] { _canBeShown = true; });
            break;
        case BoostType::ConvertingSpeed:
            Invoke(kCloseReload, [this] {
                _canBeShown = true;
                Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::ConvertingSpeed);
            });
            break;
        case BoostType::Bots:
            _canBeShown = true;
            break;
    }
}

}  // namespace game

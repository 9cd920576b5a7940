#include "game/production/cart_timer.h"

#include "engine/reflect/component_registry.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/rect_slide.h"
#include "game/ui/timer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CartTimer)

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kFirstDelay = 0.5f;
}  // namespace

void CartTimer::OnCreate() {
    _timerRect->SetAnchoredPosition({kHiddenX, _timerRect->AnchoredPosition().y});
}

void CartTimer::ShowTimer(int time) {
    _shown = true;
    // A cart taken while its canvas is hidden (the free cart of a stage) shows no countdown.
    if (_timer->GetNode().ActiveInHierarchy())
        _timer->StartForSeconds(time, kFirstDelay, [this] { HideTimer(); });
    SlideRectX(*_timerRect, kShownX, kSlideSeconds, engine::tween::Ease::OutBack);
}

void CartTimer::HideTimer() {
    _shown = false;
    SlideRectX(*_timerRect, kHiddenX, kSlideSeconds, engine::tween::Ease::InBack);
}

}  // namespace game

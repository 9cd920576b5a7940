/*
 * Moves a rectangle's anchored position with a tween that reads and writes it through two small
 * functions.
 */
#include "game/ui/rect_slide.h"

#include "engine/tween/tweens.h"
#include "engine/ui/ui_rect.h"

namespace game {

void SlideRect(engine::UiRect& rect, engine::Vec2 to, float seconds, engine::tween::Ease ease,
               std::function<void()> onArrived) {
    using namespace engine::tween;
    engine::UiRect* target = &rect;
    // Comes before the new tween, or two would write the same position.
    Kill(rect);
    auto tween = To(
        rect, [target] { return target->AnchoredPosition(); },
        [target](engine::Vec2 p) { target->SetAnchoredPosition(p); }, to, seconds);
    tween.SetEase(ease);
    if (onArrived) tween.OnComplete(std::move(onArrived));
}

void SlideRectX(engine::UiRect& rect, float x, float seconds, engine::tween::Ease ease,
                std::function<void()> onArrived) {
    // The present y is the target too, so y ends where it was read.
    SlideRect(rect, {x, rect.AnchoredPosition().y}, seconds, ease, std::move(onArrived));
}

}  // namespace game

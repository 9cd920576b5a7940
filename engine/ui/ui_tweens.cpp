/*
 * Builds each tween from a getter that reads the component's current value, a setter that writes a
 * new one, an end value and a duration, all handed to To. The component also goes in as the first
 * argument, which ties the tween to it. The lambdas hold the component by reference and own
 * nothing, so it must still exist whenever they run.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace engine::tween {

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return To(
        graphic, [&graphic] { return graphic.Alpha(); },
        [&graphic](float a) { graphic.SetAlpha(a); }, alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return To(
        group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha,
        duration);
}

Tween ChangeColor(Graphic& graphic, Color to, float duration) {
    return To(
        graphic, [&graphic] { return graphic.GetColor(); },
        [&graphic](Color c) { graphic.SetColor(c); }, to, duration);
}

Tween AnchorMove(UiRect& rect, Vec2 to, float duration) {
    return To(
        rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](Vec2 p) { rect.SetAnchoredPosition(p); }, to, duration);
}

Tween AnchorMoveX(UiRect& rect, float x, float duration) {
    return To(
        rect, [&rect] { return rect.AnchoredPosition().x; },
        [&rect](float v) {
            // Takes y from the rect at the moment of writing, not from when the tween was made, so
            // a tween or a layout change on y can run at the same time. With y now at 40, a step
            // to 12 writes {12, 40}.
            rect.SetAnchoredPosition({v, rect.AnchoredPosition().y});
        },
        x, duration);
}

Tween AnchorMoveY(UiRect& rect, float y, float duration) {
    return To(
        rect, [&rect] { return rect.AnchoredPosition().y; },
        [&rect](float v) {
            // Mirror of AnchorMoveX: x is read afresh on every write and passes through unchanged.
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, v});
        },
        y, duration);
}

Tween SizeDelta(UiRect& rect, Vec2 to, float duration) {
    return To(
        rect, [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 s) { rect.SetSizeDelta(s); }, to,
        duration);
}

Tween FillAmount(Image& image, float to, float duration) {
    return To(
        image, [&image] { return image.FillAmount(); },
        [&image](float f) { image.SetFillAmount(f); }, to, duration);
}

Tween SliderValue(Slider& slider, float to, float duration) {
    return To(
        slider, [&slider] { return slider.Value(); }, [&slider](float v) { slider.SetValue(v); },
        to, duration);
}

}  // namespace engine::tween

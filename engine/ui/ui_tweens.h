#pragma once
// Tween shorthands for UI elements, next to the library's node tweens (engine/tween/tweens.h):
//
//   using namespace engine::tween;
//   Fade(*fadeImage, 0, 1).OnComplete([this] { _selfCanvas->SetEnabled(false); });
//   AnchorMoveX(*knob, 25, 0.1f);
//   AnchorMove(*panel, {0, 0}, 0.5f).SetEase(Ease::OutBack);
//   Scale(panel->GetNode(), 1.0f, 0.4f);  // UI scale is the node's scale
//
// Each tween is bound to the component it animates: Kill(image) ends its fades.

#include "engine/tween/tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class UiRect;
}  // namespace engine

namespace engine::tween {

// The alpha of an image or a text (its colour kept), or of a whole canvas group.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween ChangeColor(Graphic& graphic, Color to, float duration);
// Anchored positions and sizes; the per-axis forms leave the other axis free.
Tween AnchorMove(UiRect& rect, Vec2 to, float duration);
Tween AnchorMoveX(UiRect& rect, float x, float duration);
Tween AnchorMoveY(UiRect& rect, float y, float duration);
Tween SizeDelta(UiRect& rect, Vec2 to, float duration);
Tween FillAmount(Image& image, float to, float duration);
// Through the slider's own setter: clamped, and heard by its listeners on every change.
Tween SliderValue(Slider& slider, float to, float duration);

}  // namespace engine::tween

#pragma once
// Slides a screen rectangle's anchored position, replacing a slide still running on it, so a
// panel told to come in while it is going out never fights itself.

#include <functional>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {
class UiRect;
}

namespace game {

void SlideRect(engine::UiRect& rect, engine::Vec2 to, float seconds, engine::tween::Ease ease,
               std::function<void()> onArrived = {});
// Only the x of the anchored position; y stays.
void SlideRectX(engine::UiRect& rect, float x, float seconds, engine::tween::Ease ease,
                std::function<void()> onArrived = {});

}  // namespace game

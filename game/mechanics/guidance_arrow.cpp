/*
 * Gives an arrow node two endless, independent tweens, a linear spin and a vertical bob, unless it
 * is already tweening.
 */
#include "game/mechanics/guidance_arrow.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {
constexpr float kTurnSeconds = 2.0f;
constexpr float kBobHeight = 0.5f;
constexpr float kBobSeconds = 1.0f;
}  // namespace

void AnimateGuidanceArrow(engine::Node& arrow) {
    using namespace engine::tween;
    if (IsTweening(arrow)) return;
    Rotate(arrow, {0, 360, 0}, kTurnSeconds, RotateMode::FullTurns)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Read once as the low end of the bob: an arrow at y 2 runs up to 2.5 and back.
    const float rest = arrow.LocalPosition().y;
    NewSequence()
        .Append(LocalMoveY(arrow, rest + kBobHeight, kBobSeconds).SetEase(Ease::Linear))
        .Append(LocalMoveY(arrow, rest, kBobSeconds).SetEase(Ease::Linear))
        .SetLoops(-1);
}

}  // namespace game

/*
 * Plays a money label once per enabling: it rises by kRise while its text and background fade,
 * then goes back to the pool. OnEnable restores full alpha, so a reused label starts visible, and
 * OnDisable kills the tweens.
 */
#include "game/economy/world_currency_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/money_text.h"
#include "game/ui/world_canvas_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WorldCurrencyCanvas)

namespace {

// InQuart keeps the graphic nearly solid at first: starting from 1, alpha is still about 0.94 at
// half time.
engine::tween::Tween FadeOut(engine::Graphic& graphic, float seconds) {
    return engine::tween::To(
               graphic, [&graphic] { return graphic.Alpha(); },
               [&graphic](float a) { graphic.SetAlpha(a); }, 0.0f, seconds)
        .SetEase(engine::tween::Ease::InQuart);
}

}  // namespace

void WorldCurrencyCanvas::SetText(int value) {
    if (_text) _text->SetText(MoneyText(value, MoneyStyle::Earned));
}

void WorldCurrencyCanvas::OnEnable() {
    if (_text) _text->SetAlpha(1);
    if (_backgroundImage) _backgroundImage->SetAlpha(1);
    OutAnimation();
}

void WorldCurrencyCanvas::OnDisable() {
    engine::tween::Kill(GetNode());
    if (_text) engine::tween::Kill(*_text);
    if (_backgroundImage) engine::tween::Kill(*_backgroundImage);
}

void WorldCurrencyCanvas::OutAnimation() {
    engine::Node& node = GetNode();
    // The rise starts from the height at enabling, so the label must be placed before it is
    // switched on.
    engine::tween::MoveY(node, node.Position().y + kRise, _animationTime)
        .SetEase(engine::tween::Ease::Linear);
    if (_text) {
        engine::tween::Tween fade = FadeOut(*_text, _animationTime);
        // Just one of the two fades reports the end, so Finished runs once per showing.
        if (!_backgroundImage) fade.OnComplete([this] { Finished(); });
    }
    if (_backgroundImage)
        FadeOut(*_backgroundImage, _animationTime).OnComplete([this] { Finished(); });
}

void WorldCurrencyCanvas::Finished() {
    if (WorldCanvasController* pool = WorldCanvasController::Instance())
        pool->ReturnToPool(*this);
    else
        GetNode().SetActive(false);
}

}  // namespace game

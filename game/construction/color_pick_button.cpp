/*
 * Drives one colour swatch: Enable gives it a colour and the materials to paint and scales it up,
 * Disable scales it away. A tap reports the colour through ColorClickedAction, then moves the
 * check mark and paints the materials.
 */
#include "game/construction/color_pick_button.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/construction/color_pick_canvas.h"
#include "game/construction/customisation_steps.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorPickButton)

void ColorPickButton::OnCreate() {
    // Starts collapsed, so that the tween to 1 in Enable makes the swatch pop up.
    GetNode().SetLocalScale(engine::Vec3{});
    _button->OnClick().Add(this, &ColorPickButton::OnClick);
}

void ColorPickButton::OnDestroy() {
    _button->OnClick().Remove(this, &ColorPickButton::OnClick);
}

void ColorPickButton::SetColor(engine::Color color) {
    _color = color;
    _image->SetColor(color);
}

void ColorPickButton::Enable(engine::Color color, const MaterialList& materials) {
    // Kept for later taps, which paint this set until the next Enable replaces it.
    _materials = materials;
    SetColor(color);
    engine::tween::Scale(GetNode(), 1.0f, customisation::kTweenSeconds)
        .SetEase(engine::tween::Ease::OutBack)
        .SetLink(GetNode());
}

void ColorPickButton::Disable() {
    engine::tween::Scale(GetNode(), 0.0f, customisation::kTweenSeconds)
        .SetEase(engine::tween::Ease::InBack)
        .SetLink(GetNode());
}

void ColorPickButton::OnClick() {
    ColorClickedAction.Invoke(_color);
    if (!_checkMark->ActiveSelf()) _checkMark->SetActive(true);
    customisation::MoveCheckMark(*_checkMark, GetNode());
    customisation::PaintColor(_materials, _color);
    // The first tap ends the pointing. Clearing the canvas's flag keeps its Close from sending
    // STOP_POINTING a second time.
    if (_colorPickCanvas->IsNeedStopPointing()) {
        _colorPickCanvas->SetNeedStopPointing(false);
        engine::EventBus::Instance().Broadcast(MessagesKeys::STOP_POINTING);
    }
}

}  // namespace game

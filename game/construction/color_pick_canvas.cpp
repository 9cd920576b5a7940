/*
 * Carries a colour request from a picker to the swatches and the answer back. Activate checks the
 * request and opens the panel, taps update the remembered colour, and Close hides the panel and
 * broadcasts the result with the picker's index.
 */
#include "game/construction/color_pick_canvas.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/channel/ivra_manager.h"
#include "game/core/bus.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorPickCanvas)

void ColorPickCanvas::OnEnable() {
    SwatchPanel::OnEnable();
    Bus().AddListener(MessagesKeys::ON_COLOR_PICKER_ENABLED, this, &ColorPickCanvas::Activate);
}

void ColorPickCanvas::OnDisable() {
    SwatchPanel::OnDisable();
    Bus().RemoveListener(MessagesKeys::ON_COLOR_PICKER_ENABLED, this, &ColorPickCanvas::Activate);
}

void ColorPickCanvas::Activate(ColorList colors, MaterialList materials, bool isNeedPointing,
                               int index) {
    if (!Offers(colors, index, "colour", "colours")) return;
    // `_selectedColor` keeps its value from the previous opening, so this flag alone tells whether
    // the current picker got a tap.
    _wasClicked = false;
    IvraManager::Instance().ShowBigNative();
    Open(colors, materials, index);
    if (isNeedPointing) {
        // Points at the second swatch, index 1. The flag set next makes the first tap or Close,
        // whichever comes first, end the pointing.
        Bus().Broadcast(MessagesKeys::START_POINTING, &Buttons()[1]->GetNode(), true);
        _isNeedStopPointing = true;
    }
}

void ColorPickCanvas::OnButtonClicked(engine::Color color) {
    engine::log::Error("OnButtonClicked {}",
                       fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a));
    _selectedColor = color;
    _wasClicked = true;
}

void ColorPickCanvas::Close() {
    if (!CanClose()) return;
    IvraManager::Instance().HideBigNative();
    if (_isNeedStopPointing) {
        _isNeedStopPointing = false;
        Bus().Broadcast(MessagesKeys::STOP_POINTING);
    }
    // The lambda captures the panel, not the values: colour, index and flag are read when Hide
    // runs it.
    Hide([this] {
        Bus().Broadcast(MessagesKeys::ON_COLOR_PICKER_SELECTED, _selectedColor, PickerIndex(),
                        _wasClicked);
    });
}

}  // namespace game

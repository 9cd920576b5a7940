/*
 * Asks for a colour once and restores it on later passes. OnEnable first tries LoadColor; with
 * nothing stored it broadcasts its colours and target materials to the panel and waits for
 * OnSeleted. The answer is saved and the node completed within one storage transaction. `asking_`
 * marks the wait, so a restored picker ignores answers.
 */
#include "game/construction/color_picker.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "game/construction/customisation_steps.h"
#include "game/core/bus.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorPicker)

void ColorPicker::CheckPalette(engine::CheckReport& report) const {
    if (_colors.size() < 3)
        report.Fail("_colors", "the colour panel shows three swatches; " +
                                   std::to_string(_colors.size()) + " colours given");
}

std::optional<engine::Color> ColorPicker::SavedColor(int index) {
    const std::string key = customisation::SaveKey(SaveColorKey, index);
    const auto& saves = engine::Storage::Saves();
    if (!saves.Exists(key)) return std::nullopt;
    // A row of another kind, or one that does not parse, loads as the default: a NaN that no
    // stored colour can hold tells it apart from a real choice.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Color color = saves.Load(key, engine::Color{nan, nan, nan, nan});
    // The default has NaN in all four channels, so finding one in red or alpha is enough to
    // recognise it.
    if (std::isnan(color.r) || std::isnan(color.a)) {
        engine::log::Error("'{}' does not hold a colour; the picker asks again", key);
        return std::nullopt;
    }
    return color;
}

void ColorPicker::OnEnable() {
    Bus().AddListener(MessagesKeys::ON_COLOR_PICKER_SELECTED, this, &ColorPicker::OnSeleted);
    // Built before the early return below, so SaveKey() is also filled in for a restored picker.
    SAVE_KEY = customisation::SaveKey(SaveColorKey, _pickerIndexForSave);
    if (LoadColor()) return;
    // Set before the broadcast: OnSeleted drops an answer that arrives while this is false.
    asking_ = true;
    customisation::BeginAsking(_camera);
    Bus().Broadcast(MessagesKeys::ON_COLOR_PICKER_ENABLED, _colors,
                    customisation::CollectMaterials(_objects), _isNeedPointing,
                    _pickerIndexForSave);
    customisation::HideControls();
}

void ColorPicker::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_COLOR_PICKER_SELECTED, this, &ColorPicker::OnSeleted);
}

bool ColorPicker::LoadColor() {
    const std::optional<engine::Color> saved = SavedColor(_pickerIndexForSave);
    if (!saved) return false;
    // A stored (0, 0, 0, 0) skips the painting but still completes the node and returns true, so a
    // player who declined is not asked again.
    if (*saved != kNothingChosen)
        customisation::PaintColor(customisation::CollectMaterials(_objects), *saved);
    customisation::CompleteRestored(GetNode());
    return true;
}

void ColorPicker::OnSeleted(engine::Color color, int pickerIndex, bool wasClicked) {
    // Enabled pickers share one message, so the index sorts out whose answer it is: picker 2
    // ignores an answer for picker 1. Clearing `asking_` then makes a repeated answer do nothing.
    if (pickerIndex != _pickerIndexForSave || !asking_) return;
    asking_ = false;
    // The choice and what completing the node writes are one step.
    engine::StorageTransaction step;
    // Nothing is painted here, since the tapped swatch has already painted the materials sent with
    // the request. Without a tap, `color` is whatever the panel last held and must not be saved.
    const engine::Color saved = wasClicked ? color : kNothingChosen;
    engine::log::Error("{}{} {}", SaveColorKey,
                       fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a),
                       _pickerIndexForSave);
    engine::Storage::Saves().Save(SAVE_KEY, saved);
    customisation::EndAsking(GetNode(), _camera);
}

}  // namespace game

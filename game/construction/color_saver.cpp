/*
 * Repaints a picker's stored colour each time this component is enabled, reading the index and
 * targets from the picker without enabling it or completing its node.
 */
#include "game/construction/color_saver.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "game/construction/color_picker.h"
#include "game/construction/customisation_steps.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ColorSaver)

void ColorSaver::OnEnable() {
    // SavedColor also returns none for an unreadable entry, which therefore leaves the materials
    // untouched.
    const std::optional<engine::Color> saved = ColorPicker::SavedColor(_colorPicker->Index());
    if (!saved) {
        engine::log::Error("not saved {}{}", ColorPicker::SaveColorKey, _colorPicker->Index());
        return;
    }
    if (*saved == ColorPicker::kNothingChosen) return;
    engine::log::Error("{}{} restored ({}, {}, {}, {})", ColorPicker::SaveColorKey,
                       _colorPicker->Index(), saved->r, saved->g, saved->b, saved->a);
    customisation::PaintColor(customisation::CollectMaterials(_colorPicker->Objects()), *saved);
}

}  // namespace game

#pragma once
// The colour panel, one on the screen for every colour picker. ON_COLOR_PICKER_ENABLED opens
// it: the swatches come up one after the other (0.1 s apart) with the picker's three colours,
// then the select button; the partner layer shows its large native advertisement meanwhile.
// A tap on a swatch previews and remembers its colour; the select button closes the panel and
// answers ON_COLOR_PICKER_SELECTED with the colour, the picker's index and whether any swatch
// was tapped.

#include "engine/base/math.h"
#include "game/construction/color_pick_button.h"
#include "game/construction/swatch_panel.h"

namespace game {

class ColorPickCanvas final : public SwatchPanel<ColorPickButton, engine::Color> {
    ENGINE_COMPONENT(ColorPickCanvas)
public:
    void Activate(ColorList colors, MaterialList materials, bool isNeedPointing, int index);
    void OnButtonClicked(engine::Color color) override;
    void Close() override;

    bool IsNeedStopPointing() const { return _isNeedStopPointing; }
    void SetNeedStopPointing(bool on) { _isNeedStopPointing = on; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _selectedColor = engine::Color::White();
    bool _wasClicked = false;
    bool _isNeedStopPointing = false;
};

}  // namespace game

#pragma once
// The colour panel, one on the screen for every colour picker. ON_COLOR_PICKER_ENABLED opens
// it: the swatches come up one after the other (0.1 s apart) with the picker's three colours,
// then the select button; the partner layer shows its large native advertisement meanwhile.
// A tap on a swatch previews and remembers its colour; the select button closes the panel and
// answers ON_COLOR_PICKER_SELECTED with the colour, the picker's index and whether any swatch
// was tapped.

#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class ColorPickButton;

class ColorPickCanvas final : public engine::Component {
    ENGINE_COMPONENT(ColorPickCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_buttons", &ColorPickCanvas::_buttons);
        f.Add("_selectButton", &ColorPickCanvas::_selectButton);
        f.Add("_canvas", &ColorPickCanvas::_canvas);
        f.Add("_checkMark", &ColorPickCanvas::_checkMark);
        f.Check(&ColorPickCanvas::CheckSwatches);
    }

    void Activate(ColorList colors, MaterialList materials, bool isNeedPointing, int index);
    void OnButtonClicked(engine::Color color);
    void Close();

    bool IsOpen() const { return open_; }
    // All three swatches are up.
    bool IsReady() const { return ready_; }
    // A swatch was tapped since the panel opened (its check mark is shown).
    bool HasTapped() const;
    bool IsNeedStopPointing() const { return _isNeedStopPointing; }
    void SetNeedStopPointing(bool on) { _isNeedStopPointing = on; }
    const std::vector<ColorPickButton*>& Buttons() const { return _buttons; }
    engine::Button* SelectButton() const { return _selectButton; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckSwatches(engine::CheckReport& report) const;

    std::vector<ColorPickButton*> _buttons;
    engine::Button* _selectButton = nullptr;
    engine::Node* _canvas = nullptr;
    engine::Node* _checkMark = nullptr;
    engine::Color _selectedColor = engine::Color::White();
    int _pickerIndex = 0;
    bool _wasClicked = false;
    bool _isNeedStopPointing = false;
    bool open_ = false;
    bool ready_ = false;
};

}  // namespace game

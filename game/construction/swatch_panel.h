#pragma once
// What the colour and texture panels share: three swatches that come up one after the other
// (0.1 s apart), the select button with the second, a check mark on the swatch tapped last, and
// the way the panel closes (swatches and select button away, then the answer). Each panel keeps
// its own event, its own answer and what it does around opening and closing.

#include <functional>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class CheckReport;
class Node;
}  // namespace engine

namespace game {

// `Swatch` is the panel's button type: Enable(value, materials), Disable() and the signal
// ColorClickedAction carrying the value tapped.
template <class Swatch, class Value>
class SwatchPanel : public engine::Component {
public:
    // The variants' field table too: they add no fields of their own.
    template <class F>
    static void Reflect(F& f) {
        f.Add("_buttons", &SwatchPanel::_buttons);
        f.Add("_selectButton", &SwatchPanel::_selectButton);
        f.Add("_canvas", &SwatchPanel::_canvas);
        f.Add("_checkMark", &SwatchPanel::_checkMark);
        f.Check(&SwatchPanel::CheckSwatches);
    }

    // A swatch was tapped: the panel remembers its value.
    virtual void OnButtonClicked(Value value) = 0;
    // The select button: the panel closes and answers.
    virtual void Close() = 0;

    bool IsOpen() const { return open_; }
    // All three swatches are up.
    bool IsReady() const { return ready_; }
    // A swatch was tapped since the panel opened (its check mark is shown).
    bool HasTapped() const;
    const std::vector<Swatch*>& Buttons() const { return _buttons; }
    engine::Button* SelectButton() const { return _selectButton; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the picker offers enough values; logs "<picker> picker <index> offers <n>
    // <values>; the panel needs three" when it does not.
    bool Offers(const std::vector<Value>& values, int index, const char* picker,
                const char* what) const;
    // Opens the panel for picker `index`: swatches heard, canvas shown, the first swatch up at
    // once and the others after it.
    void Open(const std::vector<Value>& values, const MaterialList& materials, int index);
    // Whether the select button may close the panel now.
    bool CanClose() const;
    // Takes the swatches and the select button away; `answer` runs once the panel is hidden.
    void Hide(std::function<void()> answer);
    int PickerIndex() const { return _pickerIndex; }

private:
    void CheckSwatches(engine::CheckReport& report) const;

    std::vector<Swatch*> _buttons;
    engine::Button* _selectButton = nullptr;
    engine::Node* _canvas = nullptr;
    engine::Node* _checkMark = nullptr;
    int _pickerIndex = 0;
    bool open_ = false;
    bool ready_ = false;
};

}  // namespace game

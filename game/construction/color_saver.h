#pragma once
// Paints a colour picker's saved choice on the picker's targets whenever its own object is
// enabled: a building restored as finished shows the colour it was given, though its picker
// never comes up again. Nothing stored, or the value meaning nothing was chosen, leaves the
// materials as they are.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class ColorPicker;

class ColorSaver final : public engine::Component {
    ENGINE_COMPONENT(ColorSaver)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_colorPicker", &ColorSaver::_colorPicker);
    }

protected:
    void OnEnable() override;

private:
    ColorPicker* _colorPicker = nullptr;
};

}  // namespace game

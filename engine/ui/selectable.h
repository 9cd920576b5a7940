#pragma once
// A widget a player presses: it can be made non-interactable, and it tints its target graphic
// (by default the first graphic on its node) while pressed or disabled.

#include "engine/reflect/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widget.h"

namespace engine {

class Selectable : public UiWidget {
public:
    UiRole Role() const override { return UiRole::Selectable; }
    template <class F>
    static void Reflect(F& f) {
        f.Add("_interactable", &Selectable::_interactable, true);
        f.Add("_targetGraphic", &Selectable::_targetGraphic).Optional();
        f.Add("_normalColor", &Selectable::_normalColor, Color::White());
        f.Add("_pressedColor", &Selectable::_pressedColor, Color{0.78f, 0.78f, 0.78f, 1});
        f.Add("_disabledColor", &Selectable::_disabledColor, Color{0.78f, 0.78f, 0.78f, 0.5f});
    }

    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // The graphic tinted by the widget's state.
    Graphic* TargetGraphic() const;
    // The tint for the current state; `groupsAllow` is false when a canvas group above
    // refuses presses.
    Color StateTint(bool groupsAllow) const;

    // What a complete press does (a click): buttons notify, toggles flip.
    virtual void Activate() {}

protected:
    bool _interactable;
    Graphic* _targetGraphic;
    Color _normalColor;
    Color _pressedColor;
    Color _disabledColor;
};

}  // namespace engine

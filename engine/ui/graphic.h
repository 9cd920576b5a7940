#pragma once
// Base of everything a canvas draws (images, raw images, text). A graphic fills its node's
// layout rectangle, has a colour, and by default takes pointer presses (a panel's background
// stops presses reaching what lies behind it); clear `_raycastTarget` to let them through.

#include "engine/reflect/fields.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class Graphic : public UiComponent {
public:
    UiRole Role() const override { return UiRole::Graphic; }
    // Scene files refer to any graphic (an image or a text) under this name.
    static constexpr std::string_view kTypeName = "Graphic";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_color", &Graphic::_color, Color::White());
        f.Add("_raycastTarget", &Graphic::_raycastTarget, true);
    }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    // Changes the alpha only, keeping the colour.
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    virtual void Draw(UiPainter& painter, const GraphicDraw& draw) = 0;

protected:
    Color _color;
    bool _raycastTarget;
};

}  // namespace engine

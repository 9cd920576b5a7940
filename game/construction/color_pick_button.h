#pragma once
// One swatch of the colour panel. Tapping it previews its colour on the building at once,
// moves the panel's check mark onto it and tells the panel which colour is meant.

#include "engine/base/math.h"
#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace game {

class ColorPickCanvas;

class ColorPickButton final : public engine::Component {
    ENGINE_COMPONENT(ColorPickButton)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_image", &ColorPickButton::_image);
        f.Add("_button", &ColorPickButton::_button);
        f.Add("_checkMark", &ColorPickButton::_checkMark);
        f.Add("_colorPickCanvas", &ColorPickButton::_colorPickCanvas);
    }

    // Comes up showing `color`; a tap paints `materials`.
    void Enable(engine::Color color, const MaterialList& materials);
    void Disable();
    void OnClick();
    void SetColor(engine::Color color);

    engine::Color Color() const { return _color; }
    engine::Button* Button() const { return _button; }

    engine::Signal<engine::Color> ColorClickedAction;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Image* _image = nullptr;
    engine::Button* _button = nullptr;
    engine::Node* _checkMark = nullptr;
    ColorPickCanvas* _colorPickCanvas = nullptr;
    MaterialList _materials;
    engine::Color _color = engine::Color::White();
};

}  // namespace game

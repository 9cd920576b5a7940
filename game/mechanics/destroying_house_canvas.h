#pragma once
// The demolition's screen: the pieces-left bar while the house stands, then the build button,
// which stores the stage's extra mechanic as done and has the level built. The button reacts to
// its first press only (it stays on screen while it shrinks away).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
class Slider;
}  // namespace engine

namespace game {

class DestroyingHouseCanvas final : public engine::Component {
    ENGINE_COMPONENT(DestroyingHouseCanvas)
public:
    static constexpr float kButtonTweenSeconds = 0.3f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_slider", &DestroyingHouseCanvas::_slider);
        f.Add("_buildButon", &DestroyingHouseCanvas::_buildButon);
        f.Add("_placeholderCanvas", &DestroyingHouseCanvas::_placeholderCanvas).Optional();
    }

    void SetMaxValue(int value);
    void SetBarValue(int value);
    void DisableBar();
    void EnableButton();
    void OnAllPartsDestroyed();
    void OnButtonClicked();

    const engine::Button* BuildButton() const { return _buildButon; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Slider* _slider = nullptr;
    engine::Button* _buildButon = nullptr;
    engine::Node* _placeholderCanvas = nullptr;
};

}  // namespace game

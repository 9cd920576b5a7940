#pragma once
// The texture panel, one on the screen for every texture picker. ON_TEXTURE_PICKER_ENABLED
// opens it as the colour panel opens, with the picker's three textures and without an
// advertisement; the select button closes it and answers ON_TEXTURE_PICKER_SELECTED with the
// last texture tapped (none if no swatch was ever tapped) and the picker's index.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class TexturePickButton;

class TexturePickCanvas final : public engine::Component {
    ENGINE_COMPONENT(TexturePickCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_buttons", &TexturePickCanvas::_buttons);
        f.Add("_selectButton", &TexturePickCanvas::_selectButton);
        f.Add("_canvas", &TexturePickCanvas::_canvas);
        f.Add("_checkMark", &TexturePickCanvas::_checkMark);
        f.Check(&TexturePickCanvas::CheckSwatches);
    }

    void Activate(TextureList textures, MaterialList materials, int index);
    void OnButtonClicked(engine::TextureRef texture);
    void Close();

    bool IsOpen() const { return open_; }
    // All three swatches are up.
    bool IsReady() const { return ready_; }
    // A swatch was tapped since the panel opened (its check mark is shown).
    bool HasTapped() const;
    const std::vector<TexturePickButton*>& Buttons() const { return _buttons; }
    engine::Button* SelectButton() const { return _selectButton; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckSwatches(engine::CheckReport& report) const;

    std::vector<TexturePickButton*> _buttons;
    engine::Button* _selectButton = nullptr;
    engine::Node* _canvas = nullptr;
    engine::Node* _checkMark = nullptr;
    engine::TextureRef _selectedTexture;
    int _pickerIndex = 0;
    bool open_ = false;
    bool ready_ = false;
};

}  // namespace game

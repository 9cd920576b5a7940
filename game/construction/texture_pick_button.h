#pragma once
// One swatch of the texture panel: a raw image of its texture. Tapping it puts the texture on
// the building at once, moves the panel's check mark onto it and tells the panel.

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class Node;
class RawImage;
}  // namespace engine

namespace game {

class TexturePickButton final : public engine::Component {
    ENGINE_COMPONENT(TexturePickButton)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_image", &TexturePickButton::_image);
        f.Add("_button", &TexturePickButton::_button);
        f.Add("_checkMark", &TexturePickButton::_checkMark);
    }

    void Enable(engine::TextureRef texture, const MaterialList& materials);
    void Disable();
    void OnClick();
    void SetTexture(engine::TextureRef texture);

    const engine::TextureRef& Texture() const { return _texture; }
    engine::Button* Button() const { return _button; }

    engine::Signal<engine::TextureRef> ColorClickedAction;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::RawImage* _image = nullptr;
    engine::Button* _button = nullptr;
    engine::Node* _checkMark = nullptr;
    MaterialList _materials;
    engine::TextureRef _texture;
};

}  // namespace game

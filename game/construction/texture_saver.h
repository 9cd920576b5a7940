#pragma once
// Puts a texture picker's saved choice on the picker's targets whenever its own object is
// enabled — the first texture when nothing (or nothing usable) is stored, so a building always
// shows one of its picker's textures.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class TexturePicker;

class TextureSaver final : public engine::Component {
    ENGINE_COMPONENT(TextureSaver)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_texturePicker", &TextureSaver::_texturePicker);
    }

protected:
    void OnEnable() override;

private:
    TexturePicker* _texturePicker = nullptr;
};

}  // namespace game

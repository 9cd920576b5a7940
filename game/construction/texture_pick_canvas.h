#pragma once
// The texture panel, one on the screen for every texture picker. ON_TEXTURE_PICKER_ENABLED
// opens it as the colour panel opens, with the picker's three textures and without an
// advertisement; the select button closes it and answers ON_TEXTURE_PICKER_SELECTED with the
// last texture tapped (none if no swatch was ever tapped) and the picker's index.

#include "engine/render/texture.h"
#include "game/construction/swatch_panel.h"
#include "game/construction/texture_pick_button.h"

namespace game {

class TexturePickCanvas final : public SwatchPanel<TexturePickButton, engine::TextureRef> {
    ENGINE_COMPONENT(TexturePickCanvas)
public:
    void Activate(TextureList textures, MaterialList materials, int index);
    void OnButtonClicked(engine::TextureRef texture) override;
    void Close() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TextureRef _selectedTexture;
};

}  // namespace game

/*
 * Connects the bus to the shared swatch panel: a picker's request opens it, taps are remembered,
 * and the select button sends the last one back.
 */
#include "game/construction/texture_pick_canvas.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/core/bus.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TexturePickCanvas)

void TexturePickCanvas::OnEnable() {
    // The base handler must run too, since it connects the select button to Close.
    SwatchPanel::OnEnable();
    Bus().AddListener(MessagesKeys::ON_TEXTURE_PICKER_ENABLED, this, &TexturePickCanvas::Activate);
}

void TexturePickCanvas::OnDisable() {
    SwatchPanel::OnDisable();
    Bus().RemoveListener(MessagesKeys::ON_TEXTURE_PICKER_ENABLED, this,
                         &TexturePickCanvas::Activate);
}

void TexturePickCanvas::Activate(TextureList textures, MaterialList materials, int index) {
    // A request with too few textures leaves the panel as it was, and no answer follows.
    if (!Offers(textures, index, "texture", "textures")) return;
    Open(textures, materials, index);
}

void TexturePickCanvas::OnButtonClicked(engine::TextureRef texture) {
    engine::log::Error("OnButtonClicked {}", texture ? texture->Name() : std::string("none"));
    _selectedTexture = std::move(texture);
}

void TexturePickCanvas::Close() {
    if (!CanClose()) return;
    // Broadcasting from the callback means pickers hear the answer only after the canvas is
    // hidden.
    Hide([this] {
        Bus().Broadcast(MessagesKeys::ON_TEXTURE_PICKER_SELECTED, _selectedTexture, PickerIndex());
    });
}

}  // namespace game

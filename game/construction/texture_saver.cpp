/*
 * Reads the choice through the picker's own lookup and target list, so both agree on what is
 * stored and what is painted.
 */
#include "game/construction/texture_saver.h"

#include "engine/reflect/component_registry.h"
#include "game/construction/customisation_steps.h"
#include "game/construction/texture_picker.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TextureSaver)

void TextureSaver::OnEnable() {
    const TextureList textures = _texturePicker->Textures();
    // The fallback position 0 needs at least one texture to point at.
    if (textures.empty()) return;
    const int chosen =
        TexturePicker::SavedIndex(_texturePicker->Index(), textures.size()).value_or(0);
    customisation::PaintTexture(customisation::CollectMaterials(_texturePicker->Objects()),
                                textures[static_cast<std::size_t>(chosen)]);
}

}  // namespace game

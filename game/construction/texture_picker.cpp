/*
 * On being enabled, either restores a stored choice and completes the node, or asks the player
 * through the bus. While it asks, it listens for the panel's answer, and the asking flag marks
 * exactly that period. An answer with its own index is turned into a list position, stored, and
 * followed by the end of asking.
 */
#include "game/construction/texture_picker.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "game/construction/customisation_steps.h"
#include "game/core/bus.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TexturePicker)

void TexturePicker::CheckTextures(engine::CheckReport& report) const {
    if (_textures.size() < 3)
        report.Fail("_textures", "the texture panel shows three swatches; " +
                                     std::to_string(_textures.size()) + " textures given");
    for (std::size_t i = 0; i < _textures.size(); ++i)
        if (!engine::FindTexture(_textures[i]))
            report.Fail("_textures[" + std::to_string(i) + "]",
                        "no texture named '" + _textures[i] + "'");
}

std::optional<int> TexturePicker::SavedIndex(int index, std::size_t count) {
    const std::string key = customisation::SaveKey(SaveTextureKey, index);
    auto& prefs = engine::Storage::Prefs();
    // A missing key is told apart from a stored 0, which is a valid choice of the first texture.
    if (!prefs.HasKey(key)) return std::nullopt;
    const int saved = prefs.GetInt(key, 0);
    // With three textures, 0 to 2 are accepted, while -1 or 3 is logged and treated as no choice,
    // so callers can index with the result.
    if (saved < 0 || static_cast<std::size_t>(saved) >= count) {
        engine::log::Error("'{}' holds {}, not one of the {} textures; the first is shown", key,
                           saved, count);
        return std::nullopt;
    }
    return saved;
}

// A name that is not found still takes its place in the list, so positions here match those in the
// configured names and in storage.
TextureList TexturePicker::Textures() const {
    TextureList textures;
    textures.reserve(_textures.size());
    for (const std::string& name : _textures) textures.push_back(engine::FindTexture(name));
    return textures;
}

void TexturePicker::OnEnable() {
    SAVE_KEY = customisation::SaveKey(SaveTextureKey, _pickerIndexForSave);
    // A restored picker never starts listening, and the asking flag stays false, so OnDisable has
    // nothing to undo.
    if (LoadTexture()) return;
    // Listening and the flag come before the broadcast, so an answer could not arrive unheard or
    // be turned away by OnSeleted.
    Bus().AddListener(MessagesKeys::ON_TEXTURE_PICKER_SELECTED, this, &TexturePicker::OnSeleted);
    asking_ = true;
    customisation::BeginAsking(_camera);
    Bus().Broadcast(MessagesKeys::ON_TEXTURE_PICKER_ENABLED, Textures(),
                    customisation::CollectMaterials(_objects), _pickerIndexForSave);
    customisation::HideControls();
}

void TexturePicker::OnDisable() {
    if (!asking_) return;
    asking_ = false;
    Bus().RemoveListener(MessagesKeys::ON_TEXTURE_PICKER_SELECTED, this, &TexturePicker::OnSeleted);
}

bool TexturePicker::LoadTexture() {
    const TextureList textures = Textures();
    const std::optional<int> saved = SavedIndex(_pickerIndexForSave, textures.size());
    if (!saved) return false;
    customisation::PaintTexture(customisation::CollectMaterials(_objects),
                                textures[static_cast<std::size_t>(*saved)]);
    customisation::CompleteRestored(GetNode());
    return true;
}

void TexturePicker::OnSeleted(engine::TextureRef texture, int pickerIndex) {
    // The answer goes out on the shared bus, so the index tells this picker whether it is the one
    // addressed.
    if (pickerIndex != _pickerIndexForSave || !asking_) return;
    const TextureList textures = Textures();
    const auto it = std::find(textures.begin(), textures.end(), texture);
    // The third of three textures gives 2. An empty answer is tested separately because it could
    // match an unresolved name in the list.
    const int chosen =
        it == textures.end() || !texture ? 0 : static_cast<int>(it - textures.begin());
    // The transaction object lives to the end of the method, so it spans both the write and the
    // end of asking.
    engine::StorageTransaction step;
    engine::Storage::Prefs().SetInt(SAVE_KEY, chosen);
    engine::log::Info("{} {}", SAVE_KEY, chosen);
    // Hiding the picker (in EndAsking) stops the listening.
    customisation::EndAsking(GetNode(), _camera);
}

}  // namespace game

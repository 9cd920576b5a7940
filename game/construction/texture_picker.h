#pragma once
// A step of a building where the player chooses a surface texture for part of it (the pool's
// tiles, the pier's boards). Works as the colour picker does, with the texture panel and
// `_textures` (names of registered textures), and keeps the choice for good: the position of
// the chosen texture in `_textures` under "SAVE_TEXTURES" + index in the key-value store, 0
// when the panel answers with a texture not on the list (or none).

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "game/core/mesh_id_pair.h"
#include "game/core/messages_keys.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class TexturePicker final : public engine::Component {
    ENGINE_COMPONENT(TexturePicker)
public:
    static constexpr std::string_view SaveTextureKey = "SAVE_TEXTURES";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_objects", &TexturePicker::_objects);
        f.Add("_textures", &TexturePicker::_textures);
        f.Add("_camera", &TexturePicker::_camera).Optional();
        f.Add("_pickerIndexForSave", &TexturePicker::_pickerIndexForSave, 0);
        f.Check(&TexturePicker::CheckTextures);
    }

    // The saved position for picker `index` among `count` textures: none when nothing is
    // stored or the stored value is not a position on the list.
    static std::optional<int> SavedIndex(int index, std::size_t count);

    // Puts a saved choice on and completes the node; false when there is none.
    bool LoadTexture();
    // The texture panel closed.
    void OnSeleted(engine::TextureRef texture, int pickerIndex);

    int Index() const { return _pickerIndexForSave; }
    const std::vector<MeshIdPair>& Objects() const { return _objects; }
    // The offered textures, in the order of `_textures`.
    TextureList Textures() const;
    const std::string& SaveKey() const { return SAVE_KEY; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckTextures(engine::CheckReport& report) const;

    std::vector<MeshIdPair> _objects;
    std::vector<std::string> _textures;
    engine::VirtualCamera* _camera = nullptr;
    int _pickerIndexForSave = 0;

    std::string SAVE_KEY;
    bool asking_ = false;
};

}  // namespace game

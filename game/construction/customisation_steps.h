#pragma once
// What the colour and texture pickers share: their target materials (a renderer's own material
// entries, listed as mesh and index pairs), how a texture is put on a material, and the steps
// around asking the player: the camera on the building, the joystick and the side-mechanic
// buttons away while the panel is open, and everything back once the choice is made.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "game/core/mesh_id_pair.h"
#include "game/core/messages_keys.h"

namespace engine {
class Button;
class Material;
class Node;
class VirtualCamera;
}  // namespace engine

namespace game::customisation {

// The texture property a material prefers when it has one; others take "_BaseMap".
inline constexpr std::string_view kLongTextureProperty =
    "Texture2D_b6c21dc2ae4344ecba27e31b11873e83";
// The panels' select button and swatches scale in and out over this long.
inline constexpr float kTweenSeconds = 0.5f;
// Swatches come up one after the other, this far apart.
inline constexpr float kSwatchStepSeconds = 0.1f;

// `prefix` followed by the picker's decimal index.
std::string SaveKey(std::string_view prefix, int index);
// The renderers' material entries in the pairs' order; pairs without a renderer are skipped.
MaterialList CollectMaterials(const std::vector<MeshIdPair>& objects);
void PaintColor(const MaterialList& materials, engine::Color color);
void PaintTexture(const MaterialList& materials, const engine::TextureRef& texture);

// The panel is about to open: the camera moves to the building (when the picker has one) and
// the player's movement stops.
void BeginAsking(engine::VirtualCamera* camera);
// The panel is open: the side-mechanic buttons and the joystick go.
void HideControls();
// The choice is made: controls and the main camera come back, the picker's node completes
// (construction goes on) and the picker's object hides.
void EndAsking(engine::Node& picker, engine::VirtualCamera* camera);
// Completes the construct node on `picker` for a choice saved in an earlier run.
void CompleteRestored(engine::Node& picker);

// The panel's check mark (a sibling of the swatches) onto `swatch`.
void MoveCheckMark(engine::Node& checkMark, const engine::Node& swatch);
// The panels' select button: scaled in, usable; or unusable and scaled out, then `done`.
void ShowSelectButton(engine::Button& button);
void HideSelectButton(engine::Button& button, std::function<void()> done);

}  // namespace game::customisation

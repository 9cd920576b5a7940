/*
 * Shared steps for pickers that recolour or retexture a building. A picker collects its target
 * materials once and paints them through the list. Around the question it calls BeginAsking, then
 * HideControls, and finally EndAsking, which undoes both; a choice restored from a save goes
 * through CompleteRestored instead.
 */
#include "game/construction/customisation_steps.h"

#include "engine/camera/virtual_camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/construction/construct_node.h"
#include "game/core/bus.h"
#include "game/levels/camera_switcher.h"

namespace game::customisation {
// No separator is added: prefix "Color_" with index 3 gives "Color_3".
std::string SaveKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// The result points at the renderers' own entries and owns nothing. Skipped pairs leave no gap, so
// a position in the result may differ from the pair's position in `objects`.
MaterialList CollectMaterials(const std::vector<MeshIdPair>& objects) {
    MaterialList materials;
    for (const MeshIdPair& pair : objects) {
        if (!pair.mesh) continue;
        auto* renderer = pair.mesh->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        materials.push_back(&renderer->GetMaterial(static_cast<std::size_t>(pair.materialIndex)));
    }
    return materials;
}

void PaintColor(const MaterialList& materials, engine::Color color) {
    for (engine::Material* material : materials)
        if (material) material->SetBaseColor(color);
}

void PaintTexture(const MaterialList& materials, const engine::TextureRef& texture) {
    for (engine::Material* material : materials) {
        if (!material) continue;
        // The property is chosen for each material separately, so one list may mix both kinds.
        material->SetTexture(material->HasProperty(kLongTextureProperty)
                                 ? kLongTextureProperty
                                 : engine::material_props::kBaseMap,
                             texture);
    }
}

// Without a camera the view stays where it is, but the start message still goes out, matching the
// end message that EndAsking sends.
void BeginAsking(engine::VirtualCamera* camera) {
    if (camera) {
        CameraSwitcher::Register(camera);
        CameraSwitcher::SwitchCamera(camera);
    }
    Bus().Broadcast(MessagesKeys::SIDE_MECH_START);
}

void HideControls() {
    Bus().Broadcast(MessagesKeys::HIDE_MECHANIC_BUTTONS);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
}

void EndAsking(engine::Node& picker, engine::VirtualCamera* camera) {
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    Bus().Broadcast(MessagesKeys::UNHIDE_MECHANIC_BUTTONS);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_END);
    if (camera) CameraSwitcher::Unregister(camera);
    CameraSwitcher::SwitchToMain();
    // Completion is requested while the picker's object is still shown; hiding it is the last
    // step.
    if (auto* node = picker.GetComponent<ConstructNode>()) node->TryComplete();
    picker.SetActive(false);
}

// No panel was opened for a restored choice, so camera and controls are left alone.
void CompleteRestored(engine::Node& picker) {
    if (auto* node = picker.GetComponent<ConstructNode>()) node->TryCompleteRestored();
}

void MoveCheckMark(engine::Node& checkMark, const engine::Node& swatch) {
    auto* mark = checkMark.GetComponent<engine::UiRect>();
    const auto* at = swatch.GetComponent<engine::UiRect>();
    // Anchored positions are relative to the parent, so copying one works only between siblings
    // with matching anchors.
    if (mark && at) mark->SetAnchoredPosition(at->AnchoredPosition());
}

void ShowSelectButton(engine::Button& button) {
    button.SetInteractable(true);
    engine::tween::Scale(button.GetNode(), 1.0f, kTweenSeconds)
        .SetEase(engine::tween::Ease::OutExpo)
        .SetLink(button.GetNode());
}

void HideSelectButton(engine::Button& button, std::function<void()> done) {
    // Input goes off before the scaling starts, so the shrinking button takes no second click.
    // `done` runs when the tween completes, not within this call.
    button.SetInteractable(false);
    engine::tween::Scale(button.GetNode(), 0.0f, kTweenSeconds)
        .SetEase(engine::tween::Ease::InExpo)
        .SetLink(button.GetNode())
        .OnComplete(std::move(done));
}

}  // namespace game::customisation

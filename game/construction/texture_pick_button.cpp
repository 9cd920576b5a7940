/*
 * Holds the texture and target materials handed over by Enable until a tap uses them. The tap
 * reports the texture through the signal, moves the shared check mark here and paints the
 * materials.
 */
#include "game/construction/texture_pick_button.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/construction/customisation_steps.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TexturePickButton)

void TexturePickButton::OnCreate() {
    // At zero scale the swatch cannot be seen until Enable grows it to 1.
    GetNode().SetLocalScale(engine::Vec3{});
    _button->OnClick().Add(this, &TexturePickButton::OnClick);
}

void TexturePickButton::OnDestroy() {
    _button->OnClick().Remove(this, &TexturePickButton::OnClick);
}

void TexturePickButton::SetTexture(engine::TextureRef texture) {
    _texture = std::move(texture);
    _image->SetTexture(_texture);
}

// The materials are kept because OnClick paints them later, without the panel passing them again.
void TexturePickButton::Enable(engine::TextureRef texture, const MaterialList& materials) {
    _materials = materials;
    SetTexture(std::move(texture));
    engine::tween::Scale(GetNode(), 1.0f, customisation::kTweenSeconds)
        .SetEase(engine::tween::Ease::OutBack)
        .SetLink(GetNode());
}

void TexturePickButton::Disable() {
    engine::tween::Scale(GetNode(), 0.0f, customisation::kTweenSeconds)
        .SetEase(engine::tween::Ease::InBack)
        .SetLink(GetNode());
}

void TexturePickButton::OnClick() {
    ColorClickedAction.Invoke(_texture);
    // The mark may still be hidden from the last closing; the panel's HasTapped reads this same
    // active state.
    if (!_checkMark->ActiveSelf()) _checkMark->SetActive(true);
    customisation::MoveCheckMark(*_checkMark, GetNode());
    customisation::PaintTexture(_materials, _texture);
}

}  // namespace game

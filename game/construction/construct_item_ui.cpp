/*
 * Writes the part count and icon of the counter and animates its panel. The panel's scale at
 * creation is the base for both the punch and the enlargement, so repeated calls do not compound.
 * Panel, text and icon are checked for null separately, so a counter lacking one still updates the
 * others.
 */
#include "game/construction/construct_item_ui.h"

#include <fmt/format.h>

#include "engine/reflect/component_registry.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructItemUI)

void ConstructItemUI::OnCreate() {
    if (!_panel) return;
    _startPanelScale = _panel->LocalScale();
    if (_icon) _icon->GetNode().SetLocalRotation(engine::Quat::Identity());
}

void ConstructItemUI::SetIcon(const std::string& icon) {
    if (!_icon) return;
    _icon->SetSprite(icon);
    const engine::TextureRef texture = engine::FindTexture(icon);
    engine::UiRect* rect = _icon->GetNode().GetComponent<engine::UiRect>();
    if (!texture || !rect || texture->Width() <= 0) return;
    const float aspect =
        static_cast<float>(texture->Height()) / static_cast<float>(texture->Width());
    // Width is fixed and height follows the texture: 128 by 64 gives 30 by 15. The width check
    // above prevents a division by zero.
    rect->SetSize({kIconWidth, kIconWidth * aspect});
}

void ConstructItemUI::InitPartsText(int totalParts) {
    if (_text) _text->SetText(fmt::format("0/{}", totalParts));
}

void ConstructItemUI::SetPartsText(int parts, int totalParts) {
    if (_panel) {
        engine::tween::Kill(*_panel);
        _panel->SetLocalScale(_startPanelScale);
        // The punch is twice _scaleAmount, so 0.1 adds up to 20% of the start scale.
        engine::tween::PunchScale(*_panel, _startPanelScale * (2 * _scaleAmount), _scaleDuration, 0,
                                  1);
    }
    if (_text) _text->SetText(fmt::format("{}/{}", parts, totalParts));
}

void ConstructItemUI::SetScale(bool isMaxScale) {
    if (_panel)
        engine::tween::Scale(*_panel, _startPanelScale * (isMaxScale ? kMaxScale : 1.0f),
                             kScaleTime);
}

}  // namespace game

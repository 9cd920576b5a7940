/*
 * Writes a pile's count and icon and animates the counter's size. The target sizes are multiples
 * of the scale recorded at creation, so repeated animations don't add up.
 */
#include "game/production/capacity_ui.h"

#include <fmt/format.h>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CapacityUI)

namespace {
constexpr float kMaxScale = 1.2f;
constexpr float kScaleTime = 0.5f;
constexpr float kPunch = 0.1f;
constexpr float kPunchTime = 0.3f;
}  // namespace

void CapacityUI::OnCreate() {
    _startScale = GetNode().LocalScale();
}

void CapacityUI::SetIcon(const std::string& icon) {
    if (_icon) _icon->SetSprite(icon);
}

void CapacityUI::SetScale(bool isMaxScale) {
    engine::tween::Scale(GetNode(), _startScale * (isMaxScale ? kMaxScale : 1.0f), kScaleTime);
}

void CapacityUI::SetPartsText(int parts, bool scaling, int maxCount) {
    // 7 parts read "7" with a maximum of -1 and "7/20" with a maximum of 20.
    if (_text)
        _text->SetText(maxCount == -1 ? fmt::format("{}", parts)
                                      : fmt::format("{}/{}", parts, maxCount));
    if (!scaling) return;
    // A tween still running could have left the node at a size in between, so it is killed and the
    // start scale restored before the new punch.
    engine::tween::Kill(GetNode());
    GetNode().SetLocalScale(_startScale);
    engine::tween::PunchScale(GetNode(), _startScale * kPunch, kPunchTime, 0, 1);
}

}  // namespace game

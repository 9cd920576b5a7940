/*
 * Shortens the logo's rectangle once at start, by an amount chosen from the screen's
 * height-to-width ratio. OnCreate finds the rectangle that OnStart resizes; without one, nothing
 * happens.
 */
#include "game/channel/ivra_logo_adaptive.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IvraLogoAdaptive)

float IvraLogoAdaptive::GetScreenScale() {
    return static_cast<float>(engine::Screen::Height()) /
           static_cast<float>(std::max(1, engine::Screen::Width()));
}

float IvraLogoAdaptive::HeightChange(float screenScale) {
    // Tested first, so the next line serves only ratios from just above 1.99 up to 2: 2.005 gives
    // -300, 1.995 gives -200.
    if (screenScale > 2) return -300;
    if (std::abs(screenScale - 2) < 0.01f) return -200;
    return 0;
}

void IvraLogoAdaptive::ActivateFirstIn() {
    if (FirstIn) FirstIn->SetActive(true);
}

void IvraLogoAdaptive::OnCreate() {
    logoTransform = GetNode().GetComponent<engine::UiRect>();
}

void IvraLogoAdaptive::OnStart() {
    if (!logoTransform) return;
    const float change = HeightChange(GetScreenScale());
    if (change == 0) return;
    engine::Vec2 size = logoTransform->SizeDelta();
    // Relative to the current height, so a second run would shrink the logo again.
    size.y += change;
    logoTransform->SetSizeDelta(size);
}

}  // namespace game

#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

float Canvas::ScaleFactor(Vec2 screen) const {
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1.0f;
    if (_screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
    // Blending in log space keeps the scale symmetric: half way between twice as wide and
    // half as tall is 1, not 1.25.
    const float w = std::log2(screen.x / _referenceResolution.x);
    const float h = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(Lerp(w, h, Clamp01(_matchWidthOrHeight)));
}

bool Canvas::IsRoot() const {
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    UiSystem::Current().Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

}  // namespace engine

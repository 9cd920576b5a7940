/*
 * Picks the graphic to tint and the color for the current state, with disabled taking precedence
 * over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/node.h"

namespace engine {

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic : GetNode().GetComponent<Graphic>();
}

Color Selectable::StateTint(bool groupsAllow) const {
    if (!_interactable || !groupsAllow) return _disabledColor;
    return IsPressed() ? _pressedColor : _normalColor;
}

}  // namespace engine

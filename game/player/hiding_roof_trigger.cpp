/*
 * Fades a roof's materials on the player's entry and exit, with _isHide letting one fade start per
 * change of state.
 */
#include "game/player/hiding_roof_trigger.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HidingRoofTrigger)

void HidingRoofTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_isHide || !other.GetNode().CompareTag(kPlayerTag)) return;
    _isHide = true;
    FadeTo(_targetAlpha);
}

void HidingRoofTrigger::OnTriggerStay(engine::Collider& other) {
    // Once hidden this does nothing; it hides the roof again if one player collider left while
    // another is still inside.
    OnTriggerEnter(other);
}

void HidingRoofTrigger::OnTriggerExit(engine::Collider& other) {
    if (!_isHide || !other.GetNode().CompareTag(kPlayerTag)) return;
    _isHide = false;
    FadeTo(1.0f);
}

void HidingRoofTrigger::FadeTo(float alpha) {
    if (!_roof) return;
    for (std::size_t i = 0; i < _roof->MaterialCount(); ++i) {
        // Without this, the old fade and the new one would pull the same material's alpha toward
        // different targets.
        engine::tween::Kill(*_roof, i);
        engine::tween::Fade(*_roof, i, alpha, _animationTime);
    }
}

}  // namespace game

/*
 * Moves a target node under joystick control, scaled by frame time so that the speed does not
 * depend on the frame rate.
 */
#include "game/levels/camera_target_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/joystick.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraTargetController)

void CameraTargetController::OnUpdate() {
    if (!_joystick || !_target) return;
    // Half deflection at speed 10 over 0.02 s gives 0.1.
    const engine::Vec3 step =
        _movementDirection * (_joystick->Horizontal() * _movementSpeed * engine::Time::DeltaTime());
    _target->SetPosition(_target->Position() + _target->TransformDirection(step));
}

}  // namespace game

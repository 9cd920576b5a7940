/*
 * Listens for SET_LEVEL_CAMERA while enabled and hands the received level on to the animator; a
 * message sent while the component is disabled is missed.
 */
#include "game/levels/camera_observe_level_controller.h"

#include "engine/animation/animator.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraObserveLevelController)

void CameraObserveLevelController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::SET_LEVEL_CAMERA, this,
                                             &CameraObserveLevelController::SetLevelCamera);
}

void CameraObserveLevelController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::SET_LEVEL_CAMERA, this,
                                                &CameraObserveLevelController::SetLevelCamera);
}

void CameraObserveLevelController::SetLevelCamera(int level) {
    // The number is passed unchanged: level 2 sets the integer to 2. Without an animator the
    // message has no effect.
    if (_animator) _animator->SetInteger(LevelCameraKey, level);
}

}  // namespace game

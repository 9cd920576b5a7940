/*
 * Turns the camera to the finished level's view when the object is enabled; without a camera it
 * does nothing.
 */
#include "game/construction/finished_level_view.h"

#include "engine/camera/virtual_camera.h"
#include "engine/scene/object.h"
#include "game/levels/camera_switcher.h"

namespace game {

void FinishedLevelView::OnEnable() {
    if (!_camera) return;
    CameraSwitcher::Register(_camera);
    // The weak handle covers a camera destroyed before the blend ends.
    CameraSwitcher::SwitchCamera(_camera, [view = engine::Weak<engine::VirtualCamera>(_camera)] {
        if (view) CameraSwitcher::Unregister(view.Get());
    });
}

}  // namespace game

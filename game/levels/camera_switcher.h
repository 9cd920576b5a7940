#pragma once
// The one place that decides which virtual camera the camera rig shows. The active camera has
// priority 15 and every other registered camera 0; the rig blends to a new one over its
// default blend time. Besides the main camera (following the player) and the bulldozer's, any
// feature may register a camera to show something, switch to it at once with a callback run
// when the blend is done, or queue timed shows that return to the main camera.
//
// All state is process-wide and the operations are static; the component instance runs the
// queue and the callbacks' timers. A switch to the main or bulldozer camera asked for before
// that camera is known is made as soon as it is set, callback included.

#include <deque>
#include <functional>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class CameraSwitcher final : public engine::Component {
    ENGINE_COMPONENT(CameraSwitcher)
public:
    using Callback = std::function<void()>;
    static constexpr int kActivePriority = 15;
    static constexpr int kIdlePriority = 0;

    // The live instance; made on a node of its own when none exists yet.
    static CameraSwitcher& Instance();

    static void Register(engine::VirtualCamera* camera);
    static void Unregister(engine::VirtualCamera* camera);
    // The player's movement sets the main camera when it is created, the bulldozer its own.
    static void SetMainCamera(engine::VirtualCamera* camera);
    static void SetBulldozerCamera(engine::VirtualCamera* camera);

    // Makes `camera` the active one now; `callback` runs one blend time later.
    static void SwitchCamera(engine::VirtualCamera* camera, Callback callback = {});
    // Back to the main camera, callback one blend later. While a queue runs the switch is left
    // to the queue's end and the callback waits for it; before the main camera is known both
    // wait for it.
    static void SwitchToMain(Callback callback = {});
    static void SwitchToBulldozerCam();
    // Queues a show of `camera` for `seconds` after the blend to it: `onEnter` when the blend is
    // done, `onExit` when the time is over. When the queue runs empty after an item asking for
    // it, the main camera comes back. A camera destroyed before its turn is not shown; its
    // callbacks still run, so nothing waiting on them is left hanging.
    static void SwitchCameraForSeconds(engine::VirtualCamera* camera, float seconds,
                                       Callback onExit = {}, Callback onEnter = {},
                                       bool switchToMain = true);
    static bool IsActiveCamera(const engine::VirtualCamera* camera);
    static bool IsQueueProcessing();
    // The rig's default blend time.
    static float TransitionTime();

    // Forgets every camera, request, queued show and callback not yet run, and stops the
    // instance's routines; the level loader calls it before the scene is loaded again, so
    // nothing switches to, or calls back into, the scene that is going.
    static void Clear();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine ProcessQueue();
};

}  // namespace game

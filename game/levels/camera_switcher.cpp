/*
 * Shows a camera by priority: SwitchCamera raises it and lowers the other registered ones, and the
 * main, bulldozer and queued switches end up there. The static calls work on one shared
 * SwitcherState, while the live component carries the delayed callbacks and the queue routine.
 * Timed shows wait in a queue that ProcessQueue plays in order; a main-camera switch asked for
 * meanwhile leaves just its callback behind for the end. Requests for a main or bulldozer camera
 * not yet set are kept as flags and carried out by its setter.
 */
#include "game/levels/camera_switcher.h"

#include <algorithm>
#include <utility>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraSwitcher)

namespace {

struct QueueItem {
    engine::Weak<engine::VirtualCamera> Camera;
    float Time = 0;
    CameraSwitcher::Callback OnEnterCallback;
    CameraSwitcher::Callback OnExitCallback;
    bool SwitchToMain = true;
};

// Cameras are held weakly, so one destroyed elsewhere reads as null here instead of dangling.
struct SwitcherState {
    std::uint64_t engineGeneration = 0;
    engine::Weak<CameraSwitcher> instance;
    std::vector<engine::Weak<engine::VirtualCamera>> cameras;
    engine::Weak<engine::VirtualCamera> activeCamera;
    engine::Weak<engine::VirtualCamera> mainCamera;
    engine::Weak<engine::VirtualCamera> bulldozerCamera;
    std::deque<QueueItem> queue;
    bool isQueueProcessing = false;
    bool mainCameraRequested = false;
    bool bulldozerCameraRequested = false;
    // Callbacks of main-camera switches waiting for the main camera or the queue's end.
    std::vector<CameraSwitcher::Callback> mainCallbacks;
};

// The state belongs to the running engine: an engine made after another (tests) starts afresh.
SwitcherState& State() {
    static SwitcherState state;
    const std::uint64_t generation =
        engine::Engine::HasCurrent() ? engine::Engine::Current().Generation() : 0;
    if (state.engineGeneration != generation) {
        state = SwitcherState{};
        state.engineGeneration = generation;
    }
    return state;
}

bool Contains(const SwitcherState& s, const engine::VirtualCamera* camera) {
    return std::any_of(s.cameras.begin(), s.cameras.end(),
                       [camera](const auto& c) { return c.Get() == camera; });
}

CameraSwitcher::Callback Combine(std::vector<CameraSwitcher::Callback> callbacks) {
    // An empty result, rather than a function that does nothing, lets the callers' tests see that
    // there is nothing to run.
    if (callbacks.empty()) return {};
    return [callbacks = std::move(callbacks)] {
        for (const auto& c : callbacks)
            if (c) c();
    };
}

}  // namespace

CameraSwitcher& CameraSwitcher::Instance() {
    SwitcherState& s = State();
    if (CameraSwitcher* live = s.instance.Get()) return *live;
    engine::Node* node = engine::Engine::Current().ActiveScene().CreateNode("CameraSwitcher");
    return *node->AddComponent<CameraSwitcher>();
}

void CameraSwitcher::OnCreate() {
    SwitcherState& s = State();
    // A second component removes itself and leaves the first one in charge of timers and queue.
    if (s.instance && s.instance.Get() != this) {
        GetScene().Destroy(*this);
        return;
    }
    s.instance = this;
}

void CameraSwitcher::OnDestroy() {
    SwitcherState& s = State();
    // A duplicate turned away by OnCreate also comes through here and must not clear the live
    // instance's queue.
    if (s.instance.Get() != this) return;
    // Its timers and queue die with it; what they would have run belongs to the scene going.
    s.instance = {};
    s.queue.clear();
    s.isQueueProcessing = false;
}

float CameraSwitcher::TransitionTime() {
    return engine::Engine::Current().GetService<engine::CameraBrain>().DefaultBlend();
}

void CameraSwitcher::Register(engine::VirtualCamera* camera) {
    if (!camera) return;
    SwitcherState& s = State();
    // Registered once, however often it is registered.
    if (!Contains(s, camera)) s.cameras.emplace_back(camera);
    camera->SetPriority(kIdlePriority);
}

void CameraSwitcher::Unregister(engine::VirtualCamera* camera) {
    if (!camera) return;
    SwitcherState& s = State();
    // Entries whose camera is already destroyed are swept out in the same pass.
    std::erase_if(s.cameras, [camera](const auto& c) { return !c || c.Get() == camera; });
    camera->SetPriority(kIdlePriority);
}

void CameraSwitcher::SetMainCamera(engine::VirtualCamera* camera) {
    if (!camera) return;
    SwitcherState& s = State();
    s.mainCamera = camera;
    // Has to come before the switch below: Register sets the idle priority and would undo the
    // active one.
    Register(camera);
    if (!s.mainCameraRequested) return;
    // The flag and the callbacks are used up here, so setting a main camera again later does not
    // repeat the switch.
    s.mainCameraRequested = false;
    SwitchCamera(camera, Combine(std::exchange(s.mainCallbacks, {})));
}

void CameraSwitcher::SetBulldozerCamera(engine::VirtualCamera* camera) {
    if (!camera) return;
    SwitcherState& s = State();
    s.bulldozerCamera = camera;
    Register(camera);
    if (!s.bulldozerCameraRequested) return;
    s.bulldozerCameraRequested = false;
    SwitchCamera(camera);
}

void CameraSwitcher::SwitchCamera(engine::VirtualCamera* camera, Callback callback) {
    SwitcherState& s = State();
    if (camera) {
        // The loop below lowers listed cameras only, so a camera should be registered before it is
        // shown; otherwise the next switch leaves its priority raised.
        camera->SetPriority(kActivePriority);
        s.activeCamera = camera;
    }
    // Dead entries go first because the loop below calls through the remaining pointers without a
    // null test.
    std::erase_if(s.cameras, [](const auto& c) { return !c; });
    for (const auto& c : s.cameras)
        if (c.Get() != camera && c->Priority() != kIdlePriority) c->SetPriority(kIdlePriority);
    if (!callback) return;
    CameraSwitcher& owner = Instance();
    // Linked to the instance so that Clear can cancel the call together with the instance's other
    // tweens.
    engine::tween::DelayedCall(TransitionTime(), std::move(callback)).SetLink(owner);
}

void CameraSwitcher::SwitchToMain(Callback callback) {
    SwitcherState& s = State();
    // Switching now would cut off the show in progress. The callback is kept for ProcessQueue to
    // run when the queue is empty.
    if (s.isQueueProcessing) {
        if (callback) s.mainCallbacks.push_back(std::move(callback));
        return;
    }
    if (engine::VirtualCamera* main = s.mainCamera.Get()) {
        SwitchCamera(main, std::move(callback));
        return;
    }
    // The newer request wins: asking for main drops a pending bulldozer request, and
    // SwitchToBulldozerCam does the reverse.
    s.mainCameraRequested = true;
    s.bulldozerCameraRequested = false;
    if (callback) s.mainCallbacks.push_back(std::move(callback));
}

void CameraSwitcher::SwitchToBulldozerCam() {
    SwitcherState& s = State();
    if (engine::VirtualCamera* bulldozer = s.bulldozerCamera.Get()) {
        SwitchCamera(bulldozer);
        return;
    }
    s.bulldozerCameraRequested = true;
    s.mainCameraRequested = false;
}

void CameraSwitcher::SwitchCameraForSeconds(engine::VirtualCamera* camera, float seconds,
                                            Callback onExit, Callback onEnter, bool switchToMain) {
    SwitcherState& s = State();
    s.queue.push_back({camera, seconds, std::move(onEnter), std::move(onExit), switchToMain});
    // The running routine takes the new item up in its loop; a second routine would play shows at
    // the same time.
    if (s.isQueueProcessing) return;
    CameraSwitcher& owner = Instance();
    owner.StartRoutine(owner.ProcessQueue());
}

engine::Routine CameraSwitcher::ProcessQueue() {
    // The state is a static object, so this reference stays valid across the waits below. With a
    // blend of 0.5 s and a show of 2 s, the enter callback runs about 0.5 s after the switch and
    // the exit callback about 2.5 s after it.
    SwitcherState& s = State();
    s.isQueueProcessing = true;
    bool returnToMain = true;
    while (!s.queue.empty()) {
        QueueItem item = std::move(s.queue.front());
        s.queue.pop_front();
        // The last item played decides: a show with true followed by one with false does not bring
        // the main camera back.
        returnToMain = item.SwitchToMain;
        if (engine::VirtualCamera* camera = item.Camera.Get()) {
            SwitchCamera(camera);
            co_await engine::WaitSeconds{TransitionTime()};
            if (item.OnEnterCallback) item.OnEnterCallback();
            co_await engine::WaitSeconds{item.Time};
        } else if (item.OnEnterCallback) {
            item.OnEnterCallback();
        }
        if (item.OnExitCallback) item.OnExitCallback();
    }
    // Cleared before SwitchToMain, which would otherwise put the callback back on the waiting list
    // and return without switching.
    s.isQueueProcessing = false;
    Callback waiting = Combine(std::exchange(s.mainCallbacks, {}));
    if (returnToMain)
        SwitchToMain(std::move(waiting));
    else if (waiting)
        waiting();
}

bool CameraSwitcher::IsActiveCamera(const engine::VirtualCamera* camera) {
    return camera && State().activeCamera.Get() == camera;
}

bool CameraSwitcher::IsQueueProcessing() {
    return State().isQueueProcessing;
}

void CameraSwitcher::Clear() {
    SwitcherState& s = State();
    if (CameraSwitcher* owner = s.instance.Get()) {
        // The routine and the timers are stopped before the state is reset, so neither goes on
        // with the emptied queue or fires an old callback.
        owner->StopAllRoutines();
        engine::tween::Kill(*owner);
    }
    // Both survive the reset. Without the instance, Instance would make a second component;
    // without the generation, the next State call would see a mismatch and wipe the state again,
    // instance included.
    const engine::Weak<CameraSwitcher> instance = s.instance;
    const std::uint64_t generation = s.engineGeneration;
    s = SwitcherState{};
    s.instance = instance;
    s.engineGeneration = generation;
}

}  // namespace game

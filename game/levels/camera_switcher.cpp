#include "game/levels/camera_switcher.h"

namespace game {
namespace {

struct SwitcherState {
    engine::Weak<engine::Node> mainCamera;
    engine::Weak<engine::Node> bulldozerCamera;
    engine::Weak<engine::Node> activeCamera;
    bool mainCameraRequested = false;
    bool bulldozerCameraRequested = false;
};

SwitcherState& State() {
    static SwitcherState state;
    return state;
}

// The latest request wins: a switch made or remembered drops any older pending request.
void SwitchCamera(engine::Node* camera) {
    SwitcherState& s = State();
    s.activeCamera = camera;
    s.mainCameraRequested = false;
    s.bulldozerCameraRequested = false;
}

}  // namespace

void CameraSwitcher::SetMainCamera(engine::Node* camera) {
    SwitcherState& s = State();
    s.mainCamera = camera;
    if (camera && s.mainCameraRequested) SwitchCamera(camera);
}

void CameraSwitcher::SetBulldozerCamera(engine::Node* camera) {
    SwitcherState& s = State();
    s.bulldozerCamera = camera;
    if (camera && s.bulldozerCameraRequested) SwitchCamera(camera);
}

void CameraSwitcher::SwitchToMain() {
    SwitcherState& s = State();
    if (engine::Node* camera = s.mainCamera.Get()) {
        SwitchCamera(camera);
        return;
    }
    s.bulldozerCameraRequested = false;
    s.mainCameraRequested = true;
}

void CameraSwitcher::SwitchToBulldozerCam() {
    SwitcherState& s = State();
    if (engine::Node* camera = s.bulldozerCamera.Get()) {
        SwitchCamera(camera);
        return;
    }
    s.mainCameraRequested = false;
    s.bulldozerCameraRequested = true;
}

bool CameraSwitcher::IsActiveCamera(const engine::Node* camera) {
    return camera && State().activeCamera.Get() == camera;
}

void CameraSwitcher::Clear() {
    State() = {};
}

}  // namespace game

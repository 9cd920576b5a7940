#include "game/construction/ws_canvas.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WSCanvas)

void WSCanvas::OnCreate() {
    _camera = engine::Camera::Main();
    if (_dontSetHeight) return;
    const engine::Vec3 at = GetNode().Position();
    GetNode().SetPosition({at.x, _height, at.z});
}

// After the frame's moves, so that the canvas faces the camera where it now is.
void WSCanvas::OnLateUpdate() {
    if (!_camera) _camera = engine::Camera::Main();
    const engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const engine::Quat look = camera->GetNode().Rotation();
    engine::Node& node = GetNode();
    node.LookAt(node.Position() + look * engine::Vec3::Forward(), look * engine::Vec3::Up());
}

}  // namespace game

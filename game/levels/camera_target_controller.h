#pragma once
// Slides a camera target sideways under the joystick: every frame the target moves along
// `_movementDirection`, in its own axes, by the stick's horizontal deflection × speed.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Joystick;
class Node;
}  // namespace engine

namespace game {

class CameraTargetController final : public engine::Component {
    ENGINE_COMPONENT(CameraTargetController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_movementSpeed", &CameraTargetController::_movementSpeed, 10.0f);
        f.Add("_movementDirection", &CameraTargetController::_movementDirection,
              engine::Vec3{1, 0, 0});
        f.Add("_joystick", &CameraTargetController::_joystick);
        f.Add("_target", &CameraTargetController::_target);
    }

protected:
    void OnUpdate() override;

private:
    float _movementSpeed = 10;
    engine::Vec3 _movementDirection{1, 0, 0};
    engine::Joystick* _joystick = nullptr;
    engine::Node* _target = nullptr;
};

}  // namespace game

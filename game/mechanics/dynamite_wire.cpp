#include "game/mechanics/dynamite_wire.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DynamiteWire)

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// The horizontal piece lies along its local y axis turned onto the ground.
constexpr float kLieDown = -90.0f;
}  // namespace

float DynamiteWire::AngleBetweenVector3(engine::Vec3 a, engine::Vec3 b) {
    const float lengths = engine::Length(a) * engine::Length(b);
    // A button straight above the stick leaves no horizontal span: no direction to face.
    if (lengths <= 0.0f) return 0.0f;
    const float cosine = std::clamp(engine::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * kDegreesPerRadian;
}

void DynamiteWire::SetUp(const engine::Node& buttonTransform,
                         const engine::Node& dynamiteTransform) {
    GetNode().SetActive(true);
    const engine::Vec3 button = buttonTransform.Position();
    const engine::Vec3 dynamite = dynamiteTransform.Position();
    const engine::Vec3 buttonGround{button.x, 0, button.z};
    const engine::Vec3 dynamiteGround{dynamite.x, 0, dynamite.z};

    if (_horizontalWire) {
        _horizontalWire->SetPosition((buttonGround + dynamiteGround) * 0.5f);
        // The angle is unsigned: measured from a direction that always points to -z, it is the
        // yaw that turns the lying piece onto the span.
        const engine::Vec3 along =
            button.z < dynamite.z ? buttonGround - dynamiteGround : dynamiteGround - buttonGround;
        const float yaw = AngleBetweenVector3(along, engine::Vec3::Right());
        _horizontalWire->SetRotation(engine::Quat::Euler({0, yaw, kLieDown}));
        _horizontalWire->SetLocalScale(
            {_wireWidth, engine::Length(buttonGround - dynamiteGround) * 0.5f, _wireWidth});
    }
    if (_verticalWire) {
        _verticalWire->SetPosition((dynamite + dynamiteGround) * 0.5f);
        _verticalWire->SetLocalScale(
            {_wireWidth, engine::Length(dynamite - dynamiteGround) * 0.5f, _wireWidth});
    }
}

}  // namespace game

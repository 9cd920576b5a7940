/*
 * Reads a stick vector from one source at a time and serves it as axes and as a handle offset.
 * Pointer events store a shaped offset in finger_ through Follow, and Release clears it; Value
 * returns that offset while held_ is set and otherwise asks the Input service afresh on each call.
 * Horizontal, Vertical and OnLateUpdate all go through Value, so the handle shows the unsnapped
 * vector even when the axes snap.
 */
#include "engine/ui/joystick.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Joystick)

namespace {

constexpr float kGamepadDeadZone = 0.2f;
constexpr float kSnapSine = 0.38268343f;  // sin 22.5°: eight equal sectors

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float KeyAxis(const Input& in, Key plusA, Key plusB, Key minusA, Key minusB) {
    return static_cast<float>(in.GetKey(plusA) || in.GetKey(plusB)) -
           static_cast<float>(in.GetKey(minusA) || in.GetKey(minusB));
}

Vec2 KeyboardStick(const Input& in) {
    const Vec2 v{KeyAxis(in, Key::D, Key::Right, Key::A, Key::Left),
                 KeyAxis(in, Key::W, Key::Up, Key::S, Key::Down)};
    const float len = Length(v);
    return len > 1 ? v * (1 / len) : v;
}

// Measures the axis against the length of the whole vector, so the result depends on direction and
// not on strength: (0.9, 0.3) has length 0.95 and threshold 0.36, which gives 1 for x and 0 for y.
float Snap(float axis, Vec2 v) {
    const float len = Length(v);
    if (len <= 0 || std::fabs(axis) < len * kSnapSine) return 0;
    return axis > 0 ? 1.0f : -1.0f;
}

}  // namespace

Vec2 Joystick::Shape(Vec2 v) const {
    if (_axes == JoystickAxes::Horizontal) v.y = 0;
    if (_axes == JoystickAxes::Vertical) v.x = 0;
    const float len = Length(v);
    if (len <= _deadZone || len <= 0) return {};
    return len > 1 ? v * (1 / len) : v;
}

Vec2 Joystick::Value() const {
    if (held_) return finger_;
    const Input* in = Engine::HasCurrent() ? Engine::Current().FindService<Input>() : nullptr;
    if (!in) return {};
    if (in->ScriptedStick()) return Shape(*in->ScriptedStick());
    if (_gamepad) {
        const Vec2 s = in->GamepadStick();
        const float len = Length(s);
        // Rescales so the output grows from 0 at the dead zone's edge instead of jumping: a length
        // of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A stick resting inside the zone falls through to
        // the keyboard.
        if (len > kGamepadDeadZone)
            return Shape(s *
                         ((std::min(len, 1.0f) - kGamepadDeadZone) / (1 - kGamepadDeadZone) / len));
    }
    return _keyboard ? Shape(KeyboardStick(*in)) : Vec2{};
}

float Joystick::Horizontal() const {
    if (!IsActiveAndEnabled()) return 0;
    const Vec2 v = Value();
    return _snapX ? Snap(v.x, v) : v.x;
}

float Joystick::Vertical() const {
    if (!IsActiveAndEnabled()) return 0;
    const Vec2 v = Value();
    return _snapY ? Snap(v.y, v) : v.y;
}

void Joystick::OnPointerDown(const PointerInfo& pointer) {
    held_ = true;
    Follow(pointer.position);
}

void Joystick::OnPointerUp(const PointerInfo& /*pointer*/, bool /*inside*/) {
    Release();
}

void Joystick::Follow(Vec2 pixel) {
    const UiRect* rect = GetNode().GetComponent<UiRect>();
    if (!rect) return;
    const Rect base = rect->ScreenRect();
    const Vec2 radius = base.Size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    const Vec2 c = base.Center();
    // Screen y grows downward, so the y subtraction is turned round to make up positive.
    finger_ = Shape({(pixel.x - c.x) / radius.x, (c.y - pixel.y) / radius.y});
}

void Joystick::Release() {
    held_ = false;
    finger_ = {};
}

void Joystick::OnLateUpdate() {
    const UiRect* rect = GetNode().GetComponent<UiRect>();
    if (!_handle || !rect) return;
    const Vec2 v = Value();
    const Vec2 radius = rect->Size() * 0.5f;
    _handle->SetAnchoredPosition({v.x * radius.x * _handleRange, v.y * radius.y * _handleRange});
}

void Joystick::OnDisable() {
    // Without this a hold cut short by disabling would keep held_ set, and Value would still
    // return the old offset after enabling.
    Release();
    if (_handle) _handle->SetAnchoredPosition({});
}

}  // namespace engine

#pragma once
// The carried stack sways with the walk: a damped spring tips it back as the carrier speeds
// up and forward as it stops, outwards in turns, and rocks it a little from side to side with
// every stride while running. Only the stack node's rotation about its base (the hands)
// changes; where the parts sit in the stack does not. While the stack rides in the cart (or is
// tweened there or back) it is left alone.
//
//   target pitch = clamp(−forward acceleration × _lean, ±_maxLean)
//   target roll  = clamp(sideways acceleration × _lean, ±_maxLean) + sin(2π t / _stride) × _rock ×
//   speed / _runSpeed

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class CarriedStackSway final : public engine::Component {
    ENGINE_COMPONENT(CarriedStackSway)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_stack", &CarriedStackSway::_stack);
        f.Add("_lean", &CarriedStackSway::_lean, 0.6f);          // degrees per m/s²
        f.Add("_maxLean", &CarriedStackSway::_maxLean, 9.0f);    // degrees
        f.Add("_rock", &CarriedStackSway::_rock, 2.5f);          // degrees at full speed
        f.Add("_stride", &CarriedStackSway::_stride, 0.6f);      // seconds, the run cycle
        f.Add("_runSpeed", &CarriedStackSway::_runSpeed, 5.0f);  // m/s
        f.Add("_stiffness", &CarriedStackSway::_stiffness, 90.0f);
        f.Add("_damping", &CarriedStackSway::_damping, 9.0f);
    }

    // The stack's tilt now, degrees: pitch (x) and roll (z).
    engine::Vec2 Tilt() const { return angle_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    engine::Node* _stack = nullptr;
    float _lean = 2;
    float _lag = 0.25f;
    float _maxLean = 9;
    float _rock = 2.5f;
    float _stride = 0.6f;
    float _runSpeed = 5;
    float _stiffness = 90;
    float _damping = 9;

    engine::Quat rest_;
    engine::Vec3 lastPosition_;
    engine::Vec3 laggedVelocity_;
    engine::Vec2 angle_, angularVelocity_;
    float phase_ = 0;
    bool tracking_ = false;  // the stack is in the hands and rest_ is its rotation at rest
};

}  // namespace game

#pragma once
// A tween set up in level data: bobbing marks, spinning arrows, pulsing placeholders. It plays
// when its node becomes active and, when the node goes inactive, puts its target back where the
// tween started, so showing the node again replays the same motion.
//
//   { "type": "TweenAnimation", "_kind": "LocalMove", "_to": [0, 0.5, 0], "_relative": true,
//     "_duration": 0.5, "_ease": "Linear", "_loops": -1, "_loopType": "Yoyo" }
//
// Which fields a kind reads: moves, rotations (Euler degrees) and scales `_to`; punches `_to`
// (the punch), `_vibrato`, `_elasticity`; shakes `_to` (the strength), `_vibrato`,
// `_randomness`, `_fadeOut`; Jump `_to` (the landing point), `_value` (the height), `_jumps`;
// Fade `_value` (the alpha) of material `_material`; Color `_color` of `_property` (default
// "_BaseColor"); MaterialFloat `_value` of `_property`.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine::tween {

enum class TweenKind {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Jump,
    Fade,
    Color,
    MaterialFloat,
};

}  // namespace engine::tween

template <>
struct engine::EnumTraits<engine::tween::TweenKind> {
    using E = engine::tween::TweenKind;
    static constexpr std::string_view kName = "TweenKind";
    static constexpr EnumEntry<E> kEntries[] = {
        {E::Move, "Move"},
        {E::LocalMove, "LocalMove"},
        {E::Rotate, "Rotate"},
        {E::LocalRotate, "LocalRotate"},
        {E::Scale, "Scale"},
        {E::PunchPosition, "PunchPosition"},
        {E::PunchRotation, "PunchRotation"},
        {E::PunchScale, "PunchScale"},
        {E::ShakePosition, "ShakePosition"},
        {E::ShakeRotation, "ShakeRotation"},
        {E::ShakeScale, "ShakeScale"},
        {E::Jump, "Jump"},
        {E::Fade, "Fade"},
        {E::Color, "Color"},
        {E::MaterialFloat, "MaterialFloat"},
    };
};

namespace engine::tween {

class TweenAnimation : public Component {
    ENGINE_COMPONENT(TweenAnimation)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_kind", &TweenAnimation::_kind, TweenKind::LocalMove);
        f.Add("_target", &TweenAnimation::_target).Optional();
        f.Add("_to", &TweenAnimation::_to);
        f.Add("_value", &TweenAnimation::_value, 1.0f);
        f.Add("_color", &TweenAnimation::_color, engine::Color::White());
        f.Add("_property", &TweenAnimation::_property).Optional();
        f.Add("_material", &TweenAnimation::_material, 0);
        f.Add("_duration", &TweenAnimation::_duration, 1.0f);
        f.Add("_delay", &TweenAnimation::_delay, 0.0f);
        f.Add("_ease", &TweenAnimation::_ease, kDefaultEase);
        f.Add("_loops", &TweenAnimation::_loops, 1);
        f.Add("_loopType", &TweenAnimation::_loopType, LoopType::Restart);
        f.Add("_relative", &TweenAnimation::_relative, false);
        f.Add("_rotateMode", &TweenAnimation::_rotateMode, RotateMode::Shortest);
        f.Add("_vibrato", &TweenAnimation::_vibrato, 10);
        f.Add("_elasticity", &TweenAnimation::_elasticity, 1.0f);
        f.Add("_randomness", &TweenAnimation::_randomness, 90.0f);
        f.Add("_fadeOut", &TweenAnimation::_fadeOut, true);
        f.Add("_jumps", &TweenAnimation::_jumps, 1);
        f.Add("_realTime", &TweenAnimation::_realTime, false);
        f.Add("_playOnEnable", &TweenAnimation::_playOnEnable, true);
    }

    // Starts the tween from the target's current state (ending one this component started).
    void Play();
    const Tween& Current() const { return tween_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween Make(Node& target);

    TweenKind _kind;
    Node* _target = nullptr;
    Vec3 _to;
    float _value;
    engine::Color _color;
    std::string _property;
    int _material;
    float _duration;
    float _delay;
    Ease _ease;
    int _loops;
    LoopType _loopType;
    bool _relative;
    RotateMode _rotateMode;
    int _vibrato;
    float _elasticity;
    float _randomness;
    bool _fadeOut;
    int _jumps;
    bool _realTime;
    bool _playOnEnable;
    Tween tween_;
};

}  // namespace engine::tween

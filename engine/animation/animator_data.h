#pragma once
// How an animator is written in level data: parameters, states (each with a clip length, a loop
// flag and named events at moments of the clip) and transitions between states.
//
//   "_parameters": [ {"name": "IsRun", "type": "Bool"} ],
//   "_states": [ {"name": "Idle", "duration": 2},
//                {"name": "Run", "duration": 0.6,
//                 "events": [ {"time": 0.0, "name": "PlayLeftParticles"},
//                             {"time": 0.5, "name": "PlayRightParticles"} ]} ],
//   "_transitions": [ {"from": "Idle", "to": "Run",
//                      "conditions": [ {"parameter": "IsRun", "mode": "If"} ]},
//                     {"from": "Run", "to": "Idle",
//                      "conditions": [ {"parameter": "IsRun", "mode": "IfNot"} ]} ]

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// If / IfNot test a bool or trigger; the others compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumTraits<AnimatorParameterType> {
    using E = AnimatorParameterType;
    static constexpr std::string_view kName = "AnimatorParameterType";
    static constexpr EnumEntry<E> kEntries[] = {
        {E::Bool, "Bool"}, {E::Int, "Int"}, {E::Float, "Float"}, {E::Trigger, "Trigger"}};
};

template <>
struct EnumTraits<AnimatorConditionMode> {
    using E = AnimatorConditionMode;
    static constexpr std::string_view kName = "AnimatorConditionMode";
    static constexpr EnumEntry<E> kEntries[] = {{E::If, "If"},           {E::IfNot, "IfNot"},
                                                {E::Greater, "Greater"}, {E::Less, "Less"},
                                                {E::Equals, "Equals"},   {E::NotEqual, "NotEqual"}};
};

struct AnimatorParameter {
    static constexpr std::string_view kRecordName = "AnimatorParameter";
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float initial = 0;  // bools and triggers: non-zero is set
    template <class F>
    static void Reflect(F& f) {
        f.Add("name", &AnimatorParameter::name);
        f.Add("type", &AnimatorParameter::type, AnimatorParameterType::Bool);
        f.Add("default", &AnimatorParameter::initial, 0.0f);
    }
};

// A call into game code at a moment of a clip, given as a fraction of the clip (0..1).
struct AnimationEvent {
    static constexpr std::string_view kRecordName = "AnimationEvent";
    float time = 0;
    std::string name;
    template <class F>
    static void Reflect(F& f) {
        f.Add("time", &AnimationEvent::time, 0.0f);
        f.Add("name", &AnimationEvent::name);
    }
};

struct AnimatorState {
    static constexpr std::string_view kRecordName = "AnimatorState";
    std::string name;
    float duration = 1;  // seconds of one play of the clip
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEvent> events;
    template <class F>
    static void Reflect(F& f) {
        f.Add("name", &AnimatorState::name);
        f.Add("duration", &AnimatorState::duration, 1.0f);
        f.Add("loop", &AnimatorState::loop, true);
        f.Add("speed", &AnimatorState::speed, 1.0f);
        f.Add("events", &AnimatorState::events);
    }
};

struct AnimatorCondition {
    static constexpr std::string_view kRecordName = "AnimatorCondition";
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Add("parameter", &AnimatorCondition::parameter);
        f.Add("mode", &AnimatorCondition::mode, AnimatorConditionMode::If);
        f.Add("threshold", &AnimatorCondition::threshold, 0.0f);
    }
};

// From a state ("Any": from every other state) to another, when every condition holds and, with
// an exit time, once the clip has played that far (1: to its end). Triggers a transition uses
// are consumed by it. `blend` is how long poses blend into the new state.
struct AnimatorTransition {
    static constexpr std::string_view kRecordName = "AnimatorTransition";
    static constexpr std::string_view kAnyState = "Any";
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float blend = 0.1f;
    template <class F>
    static void Reflect(F& f) {
        f.Add("from", &AnimatorTransition::from);
        f.Add("to", &AnimatorTransition::to);
        f.Add("conditions", &AnimatorTransition::conditions);
        f.Add("hasExitTime", &AnimatorTransition::hasExitTime, false);
        f.Add("exitTime", &AnimatorTransition::exitTime, 1.0f);
        f.Add("blend", &AnimatorTransition::blend, 0.1f);
    }
};

}  // namespace engine

#pragma once
// A small animation state machine: parameters by name (or by their hash), states by name, and
// transitions between them as level data sets them up (animator_data.h). The animation system
// steps every enabled animator once per frame, in the service update, so parameters set during
// the frame's fixed steps and updates take effect in the same frame.
//
// Clip events call back into game code: a component registers a listener for an event name, and
// every time the current state's clip passes that moment the listener runs:
//
//   animator->AddEventListener(*this, "PlayLeftParticles", [this] { PlayLeftParticles(); });
//
// A listener whose owner has been destroyed is skipped. Naming a parameter the animator does not
// declare, or with the wrong type, is a level-data error and is logged once per name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_data.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_parameters", &Animator::_parameters);
        f.Add("_states", &Animator::_states);
        f.Add("_transitions", &Animator::_transitions);
        f.Add("_defaultState", &Animator::_defaultState);  // empty: the first state
        f.Add("_unscaledTime", &Animator::_unscaledTime, false);
    }

    // The hash a parameter or state is also known by (stable across runs).
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { Set(Key(name), Type::Bool, value); }
    void SetBool(int hash, bool value) { Set(Key(hash), Type::Bool, value); }
    bool GetBool(std::string_view name) const { return Get(Key(name), Type::Bool) != 0; }
    bool GetBool(int hash) const { return Get(Key(hash), Type::Bool) != 0; }
    void SetInteger(std::string_view name, int value) {
        Set(Key(name), Type::Int, static_cast<float>(value));
    }
    void SetInteger(int hash, int value) { Set(Key(hash), Type::Int, static_cast<float>(value)); }
    int GetInteger(std::string_view name) const {
        return static_cast<int>(Get(Key(name), Type::Int));
    }
    int GetInteger(int hash) const { return static_cast<int>(Get(Key(hash), Type::Int)); }
    void SetFloat(std::string_view name, float value) { Set(Key(name), Type::Float, value); }
    void SetFloat(int hash, float value) { Set(Key(hash), Type::Float, value); }
    float GetFloat(std::string_view name) const { return Get(Key(name), Type::Float); }
    float GetFloat(int hash) const { return Get(Key(hash), Type::Float); }
    // A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name) { Set(Key(name), Type::Trigger, 1); }
    void SetTrigger(int hash) { Set(Key(hash), Type::Trigger, 1); }
    void ResetTrigger(std::string_view name) { Set(Key(name), Type::Trigger, 0); }
    void ResetTrigger(int hash) { Set(Key(hash), Type::Trigger, 0); }
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once, at a fraction of its clip; an unknown state is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    // How far the current state's clip has played: 1.5 is halfway through its second play.
    float NormalizedTime() const { return normalizedTime_; }
    float StateDuration() const;
    // Set while poses blend from the previous state into the current one.
    bool IsInTransition() const { return blendLength_ > 0 && blendElapsed_ < blendLength_; }
    float TransitionProgress() const;
    std::string_view PreviousState() const;

    void AddEventListener(Object& owner, std::string_view event, std::function<void()> listener);
    void RemoveEventListeners(const Object& owner);

    // Advances the machine by `seconds`; the animation system calls it once per frame.
    void Step(float seconds);
    bool UsesUnscaledTime() const { return _unscaledTime; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Type = AnimatorParameterType;
    // A parameter as the caller named it: by name (kept for error messages) or by hash.
    struct Key {
        explicit Key(std::string_view n) : hash(StringToHash(n)), name(n) {}
        explicit Key(int h) : hash(h) {}
        int hash;
        std::string_view name;
    };
    struct Parameter {
        int hash;
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    struct Condition {
        int parameter;  // index into parameters_
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float blend;
    };
    struct Listener {
        int event;
        Weak<Object> owner;
        std::function<void()> call;
    };

    void Build();
    Parameter* Find(const Key& key, Type type) const;
    void Set(const Key& key, Type type, float value);
    float Get(const Key& key, Type type) const;
    int FindState(std::string_view name) const;
    bool Holds(const Transition& t) const;
    void Enter(int state, float normalizedTime, float blend);
    void FireEvents(float from, float to);
    void Report(int hash, std::string_view message) const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    bool _unscaledTime;

    mutable std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;
    std::vector<Listener> listeners_;
    mutable std::vector<int> reported_;  // names already reported as wrong
    int current_ = -1;
    int previous_ = -1;
    float normalizedTime_ = 0;
    bool fresh_ = false;  // entered since the last step: events at 0 are still due
    float blendElapsed_ = 0;
    float blendLength_ = 0;
    std::uint32_t entries_ = 0;  // counts state changes, so a listener's Play ends an event walk
};

}  // namespace engine

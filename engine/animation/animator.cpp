/*
 * Runs a state machine over named clip states: it keeps parameters, picks transitions, advances
 * normalized time and calls listeners for the clip events passed. Build turns the serialized lists
 * into index-based tables and enters the starting state. Each Step then takes at most one
 * transition, moves time on and fires events, in that order. State changes from Build, Play and
 * Step alike go through Enter, whose entry counter tells a running event dispatch that its clip
 * was replaced.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_system.h"
#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::OnCreate() {
    Build();
}

void Animator::OnEnable() {
    Engine::Current().GetService<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    Engine::Current().GetService<AnimatorSystem>().Remove(*this);
}

// Can run again: both tables are cleared first and parameters return to their initial values.
// Parameters must come before transitions, because conditions store indices into parameters_.
void Animator::Build() {
    parameters_.clear();
    for (const AnimatorParameter& p : _parameters)
        parameters_.push_back({StringToHash(p.name), p.name, p.type, p.initial});
    transitions_.clear();
    for (const AnimatorTransition& t : _transitions) {
        Transition built{t.from == AnimatorTransition::kAnyState ? -1 : FindState(t.from),
                         FindState(t.to),
                         {},
                         t.hasExitTime,
                         t.exitTime,
                         std::max(0.0f, t.blend)};
        // Index -1 stands both for "any state" and for a name that was not found, so the source's
        // name decides which one it is.
        bool usable = built.to >= 0 && (built.from >= 0 || t.from == AnimatorTransition::kAnyState);
        if (!usable)
            log::Error("animator on '{}': transition '{}' -> '{}' names a state it does not have",
                       GetNode().Path(), t.from, t.to);
        for (const AnimatorCondition& c : t.conditions) {
            const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                         [&](const Parameter& p) { return p.name == c.parameter; });
            if (it == parameters_.end()) {
                log::Error(
                    "animator on '{}': transition '{}' -> '{}' tests '{}', which is not "
                    "one of its parameters",
                    GetNode().Path(), t.from, t.to, c.parameter);
                usable = false;
                // The transition is already rejected, but the remaining conditions are still
                // checked so that each unknown parameter is logged.
                continue;
            }
            built.conditions.push_back(
                {static_cast<int>(it - parameters_.begin()), c.mode, c.threshold});
        }
        if (usable) transitions_.push_back(std::move(built));
    }
    int start = _defaultState.empty() ? 0 : FindState(_defaultState);
    if (start < 0) {
        log::Error("animator on '{}': default state '{}' is not one of its states",
                   GetNode().Path(), _defaultState);
        start = 0;
    }
    if (!_states.empty()) Enter(start, 0, 0);
}

// Returns the first match, so a later state with the same name cannot be reached by name; -1 means
// none.
int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Logs once per hash for this animator, since callers may repeat the same mistake every frame. The
// hash alone is the key: a second, different message about the same name stays silent.
void Animator::Report(int hash, std::string_view message) const {
    if (std::find(reported_.begin(), reported_.end(), hash) != reported_.end()) return;
    reported_.push_back(hash);
    log::Error("animator on '{}': {}", GetNode().Path(), message);
}

// A hash match of the wrong type counts as a failure and gives null, so Set then changes nothing
// and Get returns 0.
Animator::Parameter* Animator::Find(const Key& key, Type type) const {
    for (Parameter& p : parameters_) {
        if (p.hash != key.hash) continue;
        if (p.type == type) return &p;
        Report(key.hash, fmt::format("parameter '{}' is a {}, not a {}", p.name, EnumName(p.type),
                                     EnumName(type)));
        return nullptr;
    }
    if (!key.name.empty())
        Report(key.hash, fmt::format("has no parameter '{}'", key.name));
    else
        Report(key.hash, fmt::format("has no parameter with hash {}", key.hash));
    return nullptr;
}

void Animator::Set(const Key& key, Type type, float value) {
    if (Parameter* p = Find(key, type)) p->value = value;
}

float Animator::Get(const Key& key, Type type) const {
    const Parameter* p = Find(key, type);
    return p ? p->value : 0.0f;
}

// Unlike Find, this reports nothing, so it suits probing for an optional parameter.
bool Animator::HasParameter(std::string_view name) const {
    const int hash = StringToHash(name);
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [hash](const Parameter& p) { return p.hash == hash; });
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Report(StringToHash(state), fmt::format("has no state '{}' to play", state));
        return;
    }
    // No blend: the new state takes over at once. Playing the current state restarts it.
    Enter(index, normalizedTime, 0);
}

std::string_view Animator::CurrentState() const {
    return current_ >= 0 ? std::string_view(_states[static_cast<std::size_t>(current_)].name)
                         : std::string_view();
}

std::string_view Animator::PreviousState() const {
    return previous_ >= 0 ? std::string_view(_states[static_cast<std::size_t>(previous_)].name)
                          : std::string_view();
}

float Animator::StateDuration() const {
    return current_ >= 0 ? _states[static_cast<std::size_t>(current_)].duration : 0.0f;
}

float Animator::TransitionProgress() const {
    return IsInTransition() ? blendElapsed_ / blendLength_ : 1.0f;
}

void Animator::AddEventListener(Object& owner, std::string_view event,
                                std::function<void()> listener) {
    // The owner is held weakly, and a listener whose owner is gone is not called. Adding the same
    // event twice makes it call twice.
    listeners_.push_back({StringToHash(event), Weak<Object>(&owner), std::move(listener)});
}

// Also sweeps out entries whose owner no longer exists.
void Animator::RemoveEventListeners(const Object& owner) {
    std::erase_if(listeners_,
                  [&](const Listener& l) { return !l.owner || l.owner.Get() == &owner; });
}

void Animator::Enter(int state, float normalizedTime, float blend) {
    previous_ = current_;
    current_ = state;
    normalizedTime_ = std::max(0.0f, normalizedTime);
    // Lets the next FireEvents include an event lying exactly on the start time, which the open
    // lower bound would otherwise skip.
    fresh_ = true;
    blendElapsed_ = 0;
    // The first state entered has nothing to blend from, so its blend length is 0.
    blendLength_ = previous_ >= 0 ? blend : 0;
    ++entries_;
}

bool Animator::Holds(const Transition& t) const {
    if (t.from >= 0 && t.from != current_) return false;
    if (t.from < 0 && t.to == current_) return false;  // "Any" never re-enters the state it is in
    // Time in a looping state keeps growing past 1, so an exit time of 0.9 holds from the first
    // pass onward, not just near the end of each pass.
    if (t.hasExitTime && normalizedTime_ < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const float v = parameters_[static_cast<std::size_t>(c.parameter)].value;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Step(float seconds) {
    if (current_ < 0) return;
    // List order is priority: the first transition that holds wins and the rest wait for a later
    // step.
    for (const Transition& t : transitions_) {
        if (!Holds(t)) continue;
        for (const Condition& c : t.conditions) {
            Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
            // Triggers are used up only by the transition taken; one tested by a transition that
            // did not hold stays set.
            if (p.type == AnimatorParameterType::Trigger) p.value = 0;
        }
        Enter(t.to, 0, t.blend);
        break;
    }
    if (IsInTransition()) blendElapsed_ = std::min(blendLength_, blendElapsed_ + seconds);
    const AnimatorState& state = _states[static_cast<std::size_t>(current_)];
    const float from = normalizedTime_;
    // A state of 0.5 s at speed 1 gains about 0.033 in a step of 1/60 s. The floor on duration
    // prevents division by zero. A state entered above already advances in this same step.
    float to = from + seconds * state.speed / std::max(1e-4f, state.duration);
    if (!state.loop) to = std::min(to, 1.0f);
    normalizedTime_ = to;
    FireEvents(from, to);
}

// Fires events in the range after `from` up to and including `to`, so adjoining steps neither
// repeat nor miss one. Looping from 0.9 to 1.2 with events at 0.1 and 0.95, pass 0 fires 0.95 and
// pass 1 fires the other at 1.1.
void Animator::FireEvents(float from, float to) {
    const bool includeStart = fresh_;
    fresh_ = false;
    const AnimatorState& state = _states[static_cast<std::size_t>(current_)];
    if (state.events.empty() || (to <= from && !includeStart)) return;
    // Compared after the calls; unlike the state index, it also reveals a listener that restarted
    // the same state.
    const std::uint32_t entries = entries_;
    // Every pass of the clip between `from` and `to`, each event in clip order.
    const float firstPass = std::floor(from);
    for (float pass = firstPass; pass <= to; pass += 1) {
        for (const AnimationEvent& e : state.events) {
            const float at = pass + e.time;
            const bool crossed = (at > from || (includeStart && at == from)) && at <= to;
            // A state that does not loop has only pass 0; without this an event at time 0 would
            // fire again when its time reaches 1.
            if (!crossed || (!state.loop && pass > 0)) continue;
            const int hash = StringToHash(e.name);
            bool heard = false;
            // Indexed with the size read again each time, because a listener may add or remove
            // listeners and invalidate iterators.
            for (std::size_t i = 0; i < listeners_.size(); ++i) {
                if (listeners_[i].event != hash || !listeners_[i].owner) continue;
                heard = true;
                // Copied so that the function being run survives a change to listeners_ made from
                // inside it.
                const std::function<void()> call = listeners_[i].call;
                call();
                // A listener that disables the animator stops the dispatch at once, even for other
                // listeners of the same event.
                if (!IsActiveAndEnabled()) return;
            }
            // Every listener hears the event; a state change by one of them ends the old clip.
            if (entries_ != entries) return;
            if (!heard)
                Report(hash, fmt::format("clip event '{}' of state '{}' has no listener", e.name,
                                         state.name));
        }
    }
}

}  // namespace engine

/*
 * Runs a component's lifecycle hooks from a few flags and forwards routines and delayed calls to
 * the engine's schedulers with the component as owner. The flags are set before the hook they
 * guard, so a nested call finds the new state. RefreshEnabledState compares the wanted state with
 * the last one reported, which keeps OnEnable and OnDisable paired.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const {
    return node_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag is stored, and a later refresh reads it.
    if (node_ && node_->live_) RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy_;
}

void Component::RunCreate() {
    if (created_) return;
    created_ = true;
    // Queued before OnCreate, so components created inside that hook queue up after this one.
    node_->scene_->QueueStart(*this);
    OnCreate();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    OnStart();
}

void Component::RefreshEnabledState() {
    // Requiring created_ keeps OnEnable from running on a component that has not begun its
    // OnCreate.
    const bool want = IsActiveAndEnabled() && created_;
    if (want == enabledState_) return;
    // If OnEnable calls SetEnabled(false), the nested refresh sees true here and runs the matching
    // OnDisable.
    enabledState_ = want;
    if (want && !started_) node_->scene_->startsDue_ = true;
    if (want)
        OnEnable();
    else
        OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // With destroyed_ set the wanted state is false, so an enabled component gets its OnDisable
    // before OnDestroy.
    RefreshEnabledState();
    Engine& engine = node_->scene_->GetEngine();
    // Comes after OnDisable so that calls scheduled by that hook are cancelled too.
    engine.Routines().StopAll(this);
    engine.Invokes().CancelAll(this);
    // A component that never ran OnCreate gets no OnDestroy either.
    if (created_) OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is left out on purpose: a disabled component on an active
    // node may start routines.
    if (!node_ || !node_->ActiveInHierarchy() || destroyed_) {
        log::Error("routine not started: {} on '{}' is not active", TypeName(),
                   node_ ? node_->Name() : std::string("?"));
        return {};
    }
    return node_->scene_->GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) node_->scene_->GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    node_->scene_->GetEngine().Routines().StopAll(this);
}

InvokeHandle Component::Invoke(float delaySeconds, std::function<void()> call) {
    return node_->scene_->GetEngine().Invokes().Add(this, Time::GameTime() + delaySeconds, 0,
                                                    std::move(call));
}

InvokeHandle Component::InvokeRepeating(float delaySeconds, float intervalSeconds,
                                        std::function<void()> call) {
    // The scheduler reads an interval of 0 as a single call, so the interval is raised to at least
    // 0.0001 s to keep it repeating.
    return node_->scene_->GetEngine().Invokes().Add(
        this, Time::GameTime() + delaySeconds, std::max(intervalSeconds, 1e-4f), std::move(call));
}

void Component::CancelInvoke(InvokeHandle handle) {
    node_->scene_->GetEngine().Invokes().Cancel(handle);
}

void Component::CancelAllInvokes() {
    node_->scene_->GetEngine().Invokes().CancelAll(this);
}

}  // namespace engine

#pragma once
// Base of every component. Hooks, in the order the engine calls them:
//   OnCreate   once, the first time the node is active in the scene
//   OnEnable   every time the component becomes enabled (own flag and node active)
//   OnStart    once, before the first frame update, after the OnCreate of everything loaded with it
//   OnFixedStep / OnUpdate / OnLateUpdate   while enabled
//   OnDisable  every time it stops being enabled, and before destruction
//   OnDestroy  once, when the component or its node is destroyed (end of frame)
// Routines end when the node is deactivated or destroyed; disabling the component does not.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/runtime/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Node;
class Scene;
class Collider;
struct Collision;
class FieldList;

class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    virtual std::string_view TypeName() const = 0;
    // The declared fields of the concrete type: loader, validator and inspector read them.
    virtual const FieldList& Fields() const = 0;
    // The object the field table addresses (the most-derived object).
    virtual void* FieldOwner() = 0;
    virtual const void* FieldOwner() const = 0;
    // Components without fields inherit this empty declaration.
    template <class F>
    static void Reflect(F& /*fields*/) {}
    // The frame hooks the concrete class overrides (FrameHook bits): the scene's frame phases
    // walk only the components whose class has the phase's hook.
    virtual std::uint8_t FrameHooks() const = 0;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

    // Routines run on this component until they finish, are stopped, or the node goes inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating calls; they end when cancelled or when the component is destroyed.
    InvokeHandle Invoke(float delaySeconds, std::function<void()> call);
    InvokeHandle InvokeRepeating(float delaySeconds, float intervalSeconds,
                                 std::function<void()> call);
    void CancelInvoke(InvokeHandle handle);
    void CancelAllInvokes();

    // Physics callbacks, delivered by the physics service to the components of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    void RunCreate();
    void RunStart();
    void RefreshEnabledState();
    void RunDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // whether OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    std::uint64_t registration_ = 0;  // the scene's number for it while registered, else 0
    std::uint8_t frameHooks_ = 0;     // FrameHooks(), read when it registers
};

enum FrameHook : std::uint8_t {
    kFixedStepHook = 1 << 0,
    kUpdateHook = 1 << 1,
    kLateUpdateHook = 1 << 2,
};

// Whether a pointer to a hook names an override: a hook the class leaves alone is still
// Component's own member.
constexpr bool IsOverride(void (Component::*)()) {
    return false;
}
template <class Declarer>
constexpr bool IsOverride(void (Declarer::*)()) {
    return true;
}
constexpr std::uint8_t FrameHooksOf(bool fixedStep, bool update, bool lateUpdate) {
    return static_cast<std::uint8_t>((fixedStep ? kFixedStepHook : 0) | (update ? kUpdateHook : 0) |
                                     (lateUpdate ? kLateUpdateHook : 0));
}

}  // namespace engine

// Declares the type name and field table of a component class. Place inside the class body.
// The class provides `template <class F> static void Reflect(F& fields)` to declare fields,
// or inherits its base's.
#define ENGINE_COMPONENT(Type)                                                    \
public:                                                                           \
    static constexpr std::string_view kTypeName = #Type;                          \
    std::string_view TypeName() const override {                                  \
        return kTypeName;                                                         \
    }                                                                             \
    static const ::engine::FieldList& StaticFields();                             \
    const ::engine::FieldList& Fields() const override {                          \
        return StaticFields();                                                    \
    }                                                                             \
    void* FieldOwner() override {                                                 \
        return this;                                                              \
    }                                                                             \
    const void* FieldOwner() const override {                                     \
        return this;                                                              \
    }                                                                             \
    std::uint8_t FrameHooks() const override {                                    \
        return ::engine::FrameHooksOf(::engine::IsOverride(&Type::OnFixedStep),   \
                                      ::engine::IsOverride(&Type::OnUpdate),      \
                                      ::engine::IsOverride(&Type::OnLateUpdate)); \
    }                                                                             \
                                                                                  \
private:

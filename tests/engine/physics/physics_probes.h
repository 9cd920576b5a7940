#pragma once
// Components the physics tests put on nodes: one that writes down every physics call it hears,
// and one that walks its body by setting the horizontal velocity every fixed step, as the player
// does.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "tests/support/test_world.h"

namespace physics_test {

// Runs exactly `count` fixed steps (one per frame of 0.02 s).
void FixedSteps(testing_support::TestWorld& world, int count);

// The node at `path` and a component on it; a missing one fails the test (by an exception).
engine::Node& NodeAt(testing_support::TestWorld& world, const std::string& path);
template <class T>
T& ComponentAt(testing_support::TestWorld& world, const std::string& path) {
    T* component = NodeAt(world, path).GetComponent<T>();
    if (!component) throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + path);
    return *component;
}

// Every call heard by any probe, as "<receiver>:<call>:<other node>", in order.
std::vector<std::string>& Heard();
std::vector<std::string> TakeHeard();

class PhysicsProbe final : public engine::Component {
    ENGINE_COMPONENT(PhysicsProbe)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_logStay", &PhysicsProbe::_logStay, true);
    }
    int stays = 0;
    std::vector<engine::Collision> collisions;  // contacts are not kept
    std::vector<engine::ContactPoint> firstContacts;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Write(const char* call, const engine::Collider& other);
    bool _logStay;
};

class VelocityWalker final : public engine::Component {
    ENGINE_COMPONENT(VelocityWalker)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_velocity", &VelocityWalker::_velocity, engine::Vec3{});
    }
    void SetVelocity(engine::Vec3 v) { _velocity = v; }

protected:
    void OnFixedStep() override;

private:
    engine::Vec3 _velocity;
};

}  // namespace physics_test

/*
 * Lets physics tests follow callbacks as text. A probe on a node adds "node:call:other" to one
 * list shared by the whole process, and a test steps the world and then takes the list. The list
 * outlives every world, so entries that a test does not take are still there for the next.
 */
#include "tests/engine/physics/physics_probes.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"

namespace physics_test {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

std::vector<std::string> TakeHeard() {
    // Hands the entries over and leaves an empty list, so the next call returns only what came
    // after.
    return std::exchange(Heard(), {});
}

void FixedSteps(testing_support::TestWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Engine().Tick(engine::Time::kFixedDeltaTime);
}

engine::Node& NodeAt(testing_support::TestWorld& world, const std::string& path) {
    engine::Node* node = world.Scene().Find(path);
    if (!node) throw std::runtime_error("no node at " + path);
    return *node;
}

ENGINE_REGISTER_COMPONENT(PhysicsProbe)
ENGINE_REGISTER_COMPONENT(VelocityWalker)

void PhysicsProbe::Write(const char* call, const engine::Collider& other) {
    Heard().push_back(GetNode().Name() + ":" + call + ":" + other.GetNode().Name());
}

void PhysicsProbe::OnTriggerEnter(engine::Collider& other) {
    Write("enter", other);
}

void PhysicsProbe::OnTriggerStay(engine::Collider& other) {
    ++stays;
    if (_logStay) Write("stay", other);
}

void PhysicsProbe::OnTriggerExit(engine::Collider& other) {
    Write("exit", other);
}

void PhysicsProbe::OnCollisionEnter(const engine::Collision& collision) {
    Write("collide", *collision.collider);
    // Has to be asked before the push below. Only the first collision's contacts are copied; the
    // stored collisions have theirs emptied.
    if (collisions.empty())
        firstContacts.assign(collision.contacts.begin(), collision.contacts.end());
    collisions.push_back(collision);
    collisions.back().contacts = {};
}

// Writes the velocity anew at every fixed step, so whatever slowed the body across the ground is
// overridden.
void VelocityWalker::OnFixedStep() {
    // Across the ground only; gravity keeps the vertical speed.
    if (auto* body = GetNode().GetComponent<engine::Rigidbody>())
        body->SetVelocity({_velocity.x, body->Velocity().y, _velocity.z});
}

}  // namespace physics_test

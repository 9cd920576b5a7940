// One fixed step of a stage with 50 trigger volumes and 20 bodies walking through them, as the
// player and bots walk through piles, sites and zones. Each body sets its velocity every step
// and turns back at the edge of the field; every trigger call is counted. A steady-state step
// must not allocate.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/allocation_counter.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace {

using engine::Vec3;

// Shared by all counters, and set back to zero after the warm-up.
int gCalls = 0;

// Sits on the volumes and on the walkers, so one overlapping pair can be counted from both sides.
class TriggerCounter final : public engine::Component {
    ENGINE_COMPONENT(TriggerCounter)
protected:
    void OnTriggerEnter(engine::Collider&) override { ++gCalls; }
    void OnTriggerStay(engine::Collider&) override { ++gCalls; }
    void OnTriggerExit(engine::Collider&) override { ++gCalls; }
};
ENGINE_REGISTER_COMPONENT(TriggerCounter)

constexpr float kField = 30.0f;  // the field spans -30 .. 30 m on x and z

// The velocity is the one wanted on x and z, kept here because the body's own changes in the
// simulation. The body belongs to its node, so a walker must not be used after the scene is gone.
struct Walker {
    engine::Rigidbody* body;
    Vec3 velocity;
};

void BuildStage(engine::Scene& scene, std::vector<Walker>& walkers) {
    engine::Node* ground = scene.CreateNode("Ground");
    ground->SetPosition({0, -0.5f, 0});
    // The floor reaches 2 m past the field on each side, so a walker that has just crossed the
    // edge still has ground under it.
    ground->AddComponent<engine::BoxCollider>()->SetSize({2 * kField + 4, 1, 2 * kField + 4});

    for (int i = 0; i < 50; ++i) {
        engine::Node* volume = scene.CreateNode("Volume");
        // Ten columns 5 m apart and five rows 10 m apart: volume 23 is column 3, row 2, at x -10
        // and z 0.
        volume->SetPosition({-25.0f + 5.0f * static_cast<float>(i % 10), 1,
                             -20.0f + 10.0f * static_cast<float>(i / 10)});
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 2, 3});
        box->SetIsTrigger(true);
        volume->AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < 20; ++i) {
        engine::Node* node = scene.CreateNode("Walker");
        const float angle = 0.7f * static_cast<float>(i);
        // Spread on a circle of 20 m radius, at half the capsule's height of 1.8 so that the feet
        // start at the ground.
        node->SetPosition({std::cos(angle) * 20.0f, 0.9f, std::sin(angle) * 20.0f});
        auto* body = node->AddComponent<engine::Rigidbody>();
        // Without this the capsule could tip over when it touches something.
        body->SetFreezeRotation(true, true, true);
        auto* capsule = node->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        // A trigger beside the solid capsule, so walkers can set off triggers on one another as
        // well as the volumes.
        node->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        node->AddComponent<TriggerCounter>();
        // Directions and speeds differ from walker to walker, with at most 5 m/s on each axis;
        // walker 0 gets (0, 0, 5).
        walkers.push_back({body, Vec3{std::sin(angle * 3.0f), 0, std::cos(angle * 2.0f)} * 5.0f});
    }
}

void BM_FiftyTriggersTwentyMovingBodiesPerFixedStep(benchmark::State& state) {
    engine::Engine engine({BRICKHAUL_CONTENT_DIR, 1});
    std::vector<Walker> walkers;
    BuildStage(engine.ActiveScene(), walkers);
    auto step = [&] {
        for (Walker& w : walkers) {
            const Vec3 p = w.body->GetNode().Position();
            // The sign is set from the side the walker is on, not flipped: at x 30.4 a speed of 3
            // becomes -3 and stays -3 if the next step still finds it outside, where flipping
            // would send it out again.
            if (std::fabs(p.x) > kField)
                w.velocity.x = p.x > 0 ? -std::fabs(w.velocity.x) : std::fabs(w.velocity.x);
            if (std::fabs(p.z) > kField)
                w.velocity.z = p.z > 0 ? -std::fabs(w.velocity.z) : std::fabs(w.velocity.z);
            // The vertical speed is the body's own, so gravity keeps working.
            w.body->SetVelocity({w.velocity.x, w.body->Velocity().y, w.velocity.z});
        }
        engine.Tick(engine::Time::kFixedDeltaTime);
    };
    for (int i = 0; i < 50; ++i) step();  // settle on the ground, first pairs made
    gCalls = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Opened anew for each step, so only the step's own allocations are added up.
        bench_support::AllocationScope scope;
        step();
        allocations += scope.Count();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["trigger_calls_per_step"] = static_cast<double>(gCalls) / steps;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / steps;
    // A single allocation in all the timed steps is enough to fail the benchmark.
    if (allocations > 0) state.SkipWithError("a steady-state fixed step allocated on the heap");
}
BENCHMARK(BM_FiftyTriggersTwentyMovingBodiesPerFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

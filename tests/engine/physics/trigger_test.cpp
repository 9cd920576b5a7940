/*
 * Checks who hears trigger enters, stays and exits, in what order and at what moment.
 * `VolumeAndCarrier` builds the usual pair, a trigger box and a sphere on a body, whose probes
 * write to a shared log that tests drain with `TakeHeard` and compare whole. Enters show up during
 * a fixed step; disabling or deactivating brings the exits within the call itself, and destruction
 * brings them at the end of the frame. `CarrierFeeder` depends on that exit coming while its
 * carrier is still readable, and `ExitChain` sets off one exit from inside another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/primitive_colliders.h"
#include "engine/reflect/component_registry.h"
#include "tests/engine/physics/physics_probes.h"
#include "tests/support/test_world.h"

namespace {

using physics_test::ComponentAt;
using physics_test::FixedSteps;
using physics_test::NodeAt;
using physics_test::PhysicsProbe;
using physics_test::TakeHeard;
using Heard = std::vector<std::string>;

// A pile that feeds whoever tagged "Player" stands in it, one part per frame, from a routine
// started on enter and stopped on exit. The routine reads the carrier every frame, so a routine
// left running for a carrier that has gone reads freed memory.
class CarrierFeeder final : public engine::Component {
    ENGINE_COMPONENT(CarrierFeeder)
public:
    // Grows by one per frame while the routine runs, so a value that stands still shows that the
    // routine has stopped.
    int fed = 0;
    // Copied from the carrier during the exit, so it can be checked after the carrier is gone.
    // Empty means no exit for the carrier has come yet.
    std::string exitTag;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.GetNode().CompareTag("Player")) return;
        // Set before the routine starts, because `Feed` uses the pointer without checking it for
        // null.
        carrier_ = &other;
        feeding_ = StartRoutine(Feed());
    }
    void OnTriggerExit(engine::Collider& other) override {
        // Exits of colliders other than the one being fed must not stop the routine.
        if (&other != carrier_) return;
        exitTag = other.GetNode().Tag();
        // The routine is stopped before the pointer is cleared; if it kept running, its next pass
        // would dereference null.
        StopRoutine(feeding_);
        carrier_ = nullptr;
    }

private:
    engine::Routine Feed() {
        // The loop has no end of its own: it runs until `OnTriggerExit` stops the routine.
        while (true) {
            if (carrier_->GetNode().CompareTag("Player")) ++fed;
            co_await engine::NextFrame{};
        }
    }
    // Not owned, and valid only between the carrier's enter and its exit.
    engine::Collider* carrier_ = nullptr;
    engine::RoutineHandle feeding_;
};
// Registered so that scene text can name the type, as `VolumeAndCarrier` does.
ENGINE_REGISTER_COMPONENT(CarrierFeeder)

// On hearing `_from` leave, disables the collider of `_then`, which ends that one's pairs from
// inside the first one's exit.
class ExitChain final : public engine::Component {
    ENGINE_COMPONENT(ExitChain)
public:
    template <class F>
    static void Reflect(F& f) {
        // The scene text gives both nodes as paths, such as "/A" and "/B".
        f.Add("_from", &ExitChain::_from);
        f.Add("_then", &ExitChain::_then);
    }

protected:
    void OnTriggerExit(engine::Collider& other) override {
        // Nodes are compared by address. `_then` must be set and carry a collider, since neither
        // is checked. Disabling it calls this method again for that node before the outer call
        // returns; the nested call does not match `_from`, so the chain ends there.
        if (&other.GetNode() == _from) _then->GetComponent<engine::Collider>()->SetEnabled(false);
    }

private:
    engine::Node* _from = nullptr;
    engine::Node* _then = nullptr;
};
ENGINE_REGISTER_COMPONENT(ExitChain)

// A trigger box at the origin and a carrier: a sphere on a rigid body without gravity.
std::string VolumeAndCarrier(float carrierX, float speed) {
    // The box's faces are at x = -1 and 1 and the sphere's radius is 0.25, so the two touch while
    // the carrier's x is within 1.25 of the origin. Both probes have `_logStay` off: stays are
    // counted but kept out of the log, which then holds just enters and exits. The "Player" tag is
    // what makes the feeder react.
    return R"({"name": "t", "nodes": [
        {"name": "Volume", "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
            {"type": "PhysicsProbe", "_logStay": false},
            {"type": "CarrierFeeder"}]},
        {"name": "Carrier", "tag": "Player", "position": [)" +
           std::to_string(carrierX) + R"(, 0, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false},
            {"type": "SphereCollider", "_radius": 0.25},
            {"type": "VelocityWalker", "_velocity": [)" +
           std::to_string(speed) + R"(, 0, 0]},
            {"type": "PhysicsProbe", "_logStay": false}]}]})";
}

class TriggerTest : public ::testing::Test {
protected:
    // Drops whatever an earlier test left in the shared log.
    void SetUp() override { TakeHeard(); }
    engine::Node& Node(const char* path) { return physics_test::NodeAt(world, path); }
    PhysicsProbe& Probe(const char* path) {
        return physics_test::ComponentAt<PhysicsProbe>(world, path);
    }
    template <class T>
    T& Get(const char* path) {
        return physics_test::ComponentAt<T>(world, path);
    }
    // Steps until some probe hears something, at most `limit` steps; returns the steps taken.
    int StepUntilHeard(int limit) {
        for (int i = 1; i <= limit; ++i) {
            FixedSteps(world, 1);
            // Looks at the log without draining it, so the caller can still take and compare the
            // lines.
            if (!physics_test::Heard().empty()) return i;
        }
        // The same number also comes back when the last step was the one that was heard, so
        // callers judge by the log and not by the return value.
        return limit;
    }
    testing_support::TestWorld world;
};

TEST_F(TriggerTest, WalkingInStandingAndWalkingOutGivesEnterStaysAndExitOnBothSides) {
    // From x = -3 at speed 2 the carrier covers 0.04 per step and has 1.75 to go before touching,
    // about 44 steps, well inside the limit of 100.
    world.LoadText(VolumeAndCarrier(-3, 2));
    StepUntilHeard(100);
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:enter:Carrier", "Carrier:enter:Volume"}));
    // The sphere (radius 0.25) meets the box's face at x = -1.
    EXPECT_NEAR(Node("Carrier").Position().x, -1.25f, 0.1f);

    Get<physics_test::VelocityWalker>("Carrier").SetVelocity({});
    FixedSteps(world, 25);
    EXPECT_EQ(TakeHeard(), Heard{}) << "standing still inside only stays";
    // One stay per step, and none for the step of the enter, or the count would be 26.
    EXPECT_EQ(Probe("Volume").stays, 25);
    EXPECT_EQ(Probe("Carrier").stays, 25);

    // Walking on in the same direction, the carrier leaves through the far face after about 2.5
    // more, some 63 steps.
    Get<physics_test::VelocityWalker>("Carrier").SetVelocity({2, 0, 0});
    StepUntilHeard(100);
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:exit:Carrier", "Carrier:exit:Volume"}));
    EXPECT_NEAR(Node("Carrier").Position().x, 1.25f, 0.1f);
    // Taken after the exit, as the number of stays on the way across is not fixed by the test.
    const int stays = Probe("Volume").stays;
    FixedSteps(world, 10);
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_EQ(Probe("Volume").stays, stays) << "no stays after the exit";
}

struct LeaveCase {
    const char* name;
    std::function<void(testing_support::TestWorld&)> act;
    bool atOnce;  // false: the exits come at the end of the frame (destruction)
};

class LeavingInsideTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInsideTest, DeliversExitToBothSidesWhileBothAreValid) {
    // Position and speed 0 put the carrier in the middle of the volume and keep it there, so the
    // exit can come only from what the case does.
    world.LoadText(VolumeAndCarrier(0, 0));
    FixedSteps(world, 2);
    // Taking the log here also empties it, so the next comparison sees the exits alone.
    ASSERT_EQ(TakeHeard(), (Heard{"Volume:enter:Carrier", "Carrier:enter:Volume"}));
    ASSERT_EQ(Get<CarrierFeeder>("Volume").exitTag, "");

    GetParam().act(world);
    // For destruction the log must still be empty right after the call; the exits are expected
    // once the frame has been run.
    if (!GetParam().atOnce) {
        EXPECT_EQ(TakeHeard(), Heard{}) << "destruction waits for the end of the frame";
        world.Step();
    }
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:exit:Carrier", "Carrier:exit:Volume"}));
    // When the volume itself was destroyed its feeder went with it, so there is no `exitTag` left
    // to read.
    if (world.Scene().Find("Volume")) {
        EXPECT_EQ(Get<CarrierFeeder>("Volume").exitTag, "Player")
            << "the carrier is readable during the exit";
    }

    FixedSteps(world, 5);
    EXPECT_EQ(TakeHeard(), Heard{}) << "nothing more once the pair has ended";
}

// The same pair is ended from either side, by node and by collider. Deactivating or disabling must
// give the exits at once, destroying only after the frame; the expected lines and their order are
// the same in each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInsideTest,
    ::testing::Values(
        LeaveCase{"CarrierDeactivated", [](auto& w) { NodeAt(w, "Carrier").SetActive(false); },
                  true},
        LeaveCase{
            "CarrierColliderDisabled",
            [](auto& w) { ComponentAt<engine::SphereCollider>(w, "Carrier").SetEnabled(false); },
            true},
        LeaveCase{"CarrierDestroyed", [](auto& w) { w.Scene().Destroy(NodeAt(w, "Carrier")); },
                  false},
        LeaveCase{
            "CarrierColliderDestroyed",
            [](auto& w) { w.Scene().Destroy(ComponentAt<engine::SphereCollider>(w, "Carrier")); },
            false},
        LeaveCase{"VolumeDeactivated", [](auto& w) { NodeAt(w, "Volume").SetActive(false); }, true},
        LeaveCase{"VolumeDestroyed", [](auto& w) { w.Scene().Destroy(NodeAt(w, "Volume")); },
                  false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, RoutineStartedForACarrierEndsWhenTheCarrierIsDestroyedInside) {
    world.LoadText(VolumeAndCarrier(0, 0));
    // Whole frames, not fixed steps, because the feeder's routine advances once per frame.
    world.Step(6);
    // The pointer stays good to the end of the test, since only the carrier is destroyed and the
    // feeder sits on the volume.
    auto* feeder = &Get<CarrierFeeder>("Volume");
    ASSERT_GT(feeder->fed, 0);
    world.Scene().Destroy(Node("Carrier"));
    world.Step();
    // Read after the frame in which the destruction takes effect, since the routine may still feed
    // before the exit comes.
    const int fed = feeder->fed;
    world.Step(10);
    EXPECT_EQ(feeder->fed, fed) << "the routine stopped with the carrier's exit";
    EXPECT_EQ(feeder->exitTag, "Player");
}

TEST_F(TriggerTest, ReenablingInsideEntersAgain) {
    world.LoadText(VolumeAndCarrier(0, 0));
    FixedSteps(world, 2);
    TakeHeard();
    auto* sphere = &Get<engine::SphereCollider>("Carrier");
    // Turning the collider off delivers the exits within the call, while turning it on needs a
    // fixed step before the pair is found again.
    sphere->SetEnabled(false);
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:exit:Carrier", "Carrier:exit:Volume"}));
    sphere->SetEnabled(true);
    FixedSteps(world, 1);
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:enter:Carrier", "Carrier:enter:Volume"}));
}

TEST_F(TriggerTest, DeactivatedBodyHearsTheExitOfItsChildSensor) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Volume", "components": [
            {"type": "BoxCollider", "_isTrigger": true}, {"type": "PhysicsProbe"}]},
        {"name": "Body", "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "PhysicsProbe"}],
         "children": [{"name": "Sensor", "components": [
            {"type": "SphereCollider", "_isTrigger": true}]}]}]})");
    FixedSteps(world, 1);
    // The volume hears the node that holds the collider, Sensor, while the call on the other side
    // reaches the body's node. Sensor has no probe, so it adds no line of its own.
    ASSERT_EQ(TakeHeard(), (Heard{"Volume:enter:Sensor", "Body:enter:Volume"}));
    // Deactivating the parent takes the child's collider out too, and the body must still hear
    // that exit although it is the one being switched off.
    Node("Body").SetActive(false);
    EXPECT_EQ(TakeHeard(), (Heard{"Volume:exit:Sensor", "Body:exit:Volume"}));
}

TEST_F(TriggerTest, AnExitThatDisablesAnotherColliderEndsBothPairsOnBothSides) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Volume", "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
            {"type": "PhysicsProbe", "_logStay": false},
            {"type": "ExitChain", "_from": "/A", "_then": "/B"}]},
        {"name": "A", "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider", "_radius": 0.25},
            {"type": "PhysicsProbe", "_logStay": false}]},
        {"name": "B", "position": [0.5, 0, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider", "_radius": 0.25},
            {"type": "PhysicsProbe", "_logStay": false}]}]})");
    FixedSteps(world, 2);
    TakeHeard();
    Get<engine::SphereCollider>("A").SetEnabled(false);
    // The order shows the nesting: the volume hears A leave, `ExitChain` then disables B, both
    // sides of B's pair are told, and only then does the outer exit go on to A.
    EXPECT_EQ(TakeHeard(),
              (Heard{"Volume:exit:A", "Volume:exit:B", "B:exit:Volume", "A:exit:Volume"}));
    FixedSteps(world, 2);
    EXPECT_EQ(TakeHeard(), Heard{});
}

TEST_F(TriggerTest, ChangingTheShapeInsideKeepsThePairWithoutExits) {
    world.LoadText(VolumeAndCarrier(0, 0));
    FixedSteps(world, 2);
    TakeHeard();
    // The sphere grows from 0.25 to 0.5 while inside. A new shape must not look like a new
    // collider, which would give an exit and a second enter.
    Get<engine::SphereCollider>("Carrier").SetRadius(0.5f);
    FixedSteps(world, 3);
    EXPECT_EQ(TakeHeard(), Heard{});
    // The first two steps give an enter and one stay, and the three after the change give one stay
    // each: 1 + 3 = 4.
    EXPECT_EQ(Probe("Volume").stays, 4);
}

struct PairingCase {
    const char* name;
    const char* other;  // a node at the origin, inside the trigger volume
    // The whole log after one step, in order; empty means that no pair was made.
    Heard expected;
};

class PairingTest : public TriggerTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PairingTest, PairsNeedAMovingSideAndCallTheBodysNode) {
    // The volume has no Rigidbody, so a pair depends on whether the other node brings one.
    world.LoadText(std::string(R"({"name": "t", "nodes": [
        {"name": "Volume", "components": [
            {"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]},
            {"type": "PhysicsProbe", "_logStay": false}]},)") +
                   GetParam().other + "]}");
    // A single step gives enters only; a second would add stay lines from the probes in the cases,
    // which leave `_logStay` at its default of true.
    FixedSteps(world, 1);
    EXPECT_EQ(TakeHeard(), GetParam().expected);
}

// Pairs are made per collider, not per body: the player with a capsule and a sphere enters twice,
// giving four lines, and no line for the two overlapping each other. With the collider on a child,
// the volume hears one enter, while both the child's node and the body's node are called, in that
// order.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairingTest,
    ::testing::Values(PairingCase{"LevelGeometryNeverPairs",
                                  R"({"name": "Rock", "components": [{"type": "BoxCollider"},
                        {"type": "PhysicsProbe"}]})",
                                  {}},
                      PairingCase{"TwoLevelTriggersNeverPair",
                                  R"({"name": "Zone", "components": [
                        {"type": "SphereCollider", "_isTrigger": true}, {"type": "PhysicsProbe"}]})",
                                  {}},
                      PairingCase{"KinematicBody",
                                  R"({"name": "Bot", "components": [
                        {"type": "Rigidbody", "_isKinematic": true},
                        {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.2},
                        {"type": "PhysicsProbe"}]})",
                                  {"Volume:enter:Bot", "Bot:enter:Volume"}},
                      PairingCase{"TriggerOnADynamicBody",
                                  R"({"name": "Player", "components": [
                        {"type": "Rigidbody", "_useGravity": false},
                        {"type": "SphereCollider", "_isTrigger": true}, {"type": "PhysicsProbe"}]})",
                                  {"Volume:enter:Player", "Player:enter:Volume"}},
                      PairingCase{
                          "ColliderOnAChildCallsTheBodysNodeToo",
                          R"({"name": "Body", "components": [
                        {"type": "Rigidbody", "_useGravity": false}, {"type": "PhysicsProbe"}],
                        "children": [{"name": "Sensor", "components": [
                            {"type": "SphereCollider", "_isTrigger": true},
                            {"type": "PhysicsProbe"}]}]})",
                          {"Volume:enter:Sensor", "Sensor:enter:Volume", "Body:enter:Volume"}},
                      PairingCase{"BodysOwnCollidersNeverPairWithEachOther",
                                  R"({"name": "Player", "components": [
                        {"type": "Rigidbody", "_useGravity": false},
                        {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.5},
                        {"type": "SphereCollider", "_isTrigger": true, "_radius": 0.6},
                        {"type": "PhysicsProbe"}]})",
                                  {"Volume:enter:Player", "Player:enter:Volume",
                                   "Volume:enter:Player", "Player:enter:Volume"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

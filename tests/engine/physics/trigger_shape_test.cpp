// Where a carrier starts to touch a trigger volume, for each pair of shapes: the volume at the
// origin and the carrier (a kinematic body with one collider, its own shape or a trigger riding
// on it) slid along x to a hundredth of a unit nearer than touching, then as much farther.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/physics/physics_probes.h"
#include "tests/support/test_world.h"

namespace {

using physics_test::FixedSteps;
using physics_test::NodeAt;
using physics_test::TakeHeard;
using Heard = std::vector<std::string>;

struct ShapeCase {
    const char* name;
    const char* volume;   // the volume node's fields: its trigger collider, maybe a rotation
    const char* carrier;  // the carrier's collider
    const char* pose;     // the carrier node's "position" (x = 0) and maybe "rotation"
    float touchingAt;     // the carrier's x where the two shapes meet
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerShapeTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    Heard HeardAt(float x) {
        const ShapeCase& c = GetParam();
        testing_support::TestWorld world;
        world.LoadText(std::string(R"({"name": "t", "nodes": [{"name": "Volume", )") + c.volume +
                       R"(}, {"name": "Carrier", )" + c.pose + R"(, "components": [
                {"type": "Rigidbody", "_isKinematic": true}, )" +
                       c.carrier + R"(, {"type": "PhysicsProbe", "_logStay": false}]}]})");
        engine::Node& carrier = NodeAt(world, "Carrier");
        carrier.SetPosition(carrier.Position() + engine::Vec3{x, 0, 0});
        TakeHeard();
        FixedSteps(world, 1);
        return TakeHeard();
    }
};

TEST_P(TriggerShapeTest, TouchesWhereTheShapesMeet) {
    const float at = GetParam().touchingAt;
    EXPECT_EQ(HeardAt(at - 0.01f), Heard{"Carrier:enter:Volume"});
    EXPECT_EQ(HeardAt(at + 0.01f), Heard{});
}

constexpr const char* kBox =
    R"("components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [2, 2, 2]}])";
// Turned a quarter round y: 2 wide along x, 4 along z.
constexpr const char* kTurnedBox = R"("rotation": [0, 90, 0], "components": [
    {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 2, 2]}])";
constexpr const char* kSphere =
    R"("components": [{"type": "SphereCollider", "_isTrigger": true, "_radius": 1}])";
// Upright: its axis runs from y = -0.5 to 0.5.
constexpr const char* kCapsule = R"("components": [
    {"type": "CapsuleCollider", "_isTrigger": true, "_radius": 0.5, "_height": 2}])";

constexpr const char* kBall = R"({"type": "SphereCollider", "_radius": 0.25})";
constexpr const char* kBallSensor =
    R"({"type": "SphereCollider", "_isTrigger": true, "_radius": 0.25})";
// Its axis is 1 long.
constexpr const char* kRod = R"({"type": "CapsuleCollider", "_radius": 0.25, "_height": 1.5})";
constexpr const char* kCube = R"({"type": "BoxCollider", "_size": [0.5, 0.5, 0.5]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerShapeTest,
    ::testing::Values(
        ShapeCase{"SphereAgainstABoxFace", kBox, kBall, R"("position": [0, 0.3, 0.2])", 1.25f},
        ShapeCase{"SensorAgainstABoxFace", kBox, kBallSensor, R"("position": [0, 0, 0])", 1.25f},
        ShapeCase{"SphereAgainstATurnedBox", kTurnedBox, kBall, R"("position": [0, 0, 0.5])",
                  1.25f},
        ShapeCase{"SphereAgainstASphere", kSphere, kBall, R"("position": [0, 0, 0])", 1.25f},
        ShapeCase{"SphereAgainstACapsuleSide", kCapsule, kBall, R"("position": [0, 0.4, 0])",
                  0.75f},
        // Its centre 0.4 above the axis' top end: x² + 0.4² = 0.75².
        ShapeCase{"SphereAgainstACapsuleEnd", kCapsule, kBall, R"("position": [0, 0.9, 0])",
                  0.6344f},
        ShapeCase{"CapsuleBesideACapsule", kCapsule, kRod, R"("position": [0, 0.2, 0])", 0.75f},
        // Lying along x at y = 1.2, its near end 0.7 above the axis' top end:
        // (x - 0.5)² + 0.7² = 0.75².
        ShapeCase{"LyingCapsuleAboveACapsule", kCapsule, kRod,
                  R"("position": [0, 1.2, 0], "rotation": [0, 0, 90])", 0.7693f},
        ShapeCase{"CapsuleAgainstABox", kBox, kRod, R"("position": [0, 0, 0])", 1.25f},
        ShapeCase{"BoxAgainstABox", kBox, kCube, R"("position": [0, 0.5, 0])", 1.25f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

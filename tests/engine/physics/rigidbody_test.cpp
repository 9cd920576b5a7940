/*
 * Builds small scenes over a common ground, runs fixed steps of 0.02 s and checks where bodies end
 * up, how fast they move and what the probes recorded. Each test hands its nodes to `Load`, which
 * joins them to the ground, and then reaches nodes and bodies by path. Explosions and kinematic
 * moves are requested before a step and their effect is read after it. The log of heard calls is
 * shared between tests, so the fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_probes.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec3;
using physics_test::FixedSteps;
using physics_test::PhysicsProbe;

// Ground whose top is at y = 0: a unit box scaled to 40 × 2 × 40.
constexpr const char* kGround = R"(
    {"name": "Ground", "tag": "Ground", "position": [0, -1, 0], "scale": [40, 2, 40],
     "components": [{"type": "BoxCollider"}, {"type": "PhysicsProbe"}]})";

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override { physics_test::TakeHeard(); }
    // `nodes` is one or more node objects separated by commas, with no comma at either end,
    // because the text goes straight between the ground's comma and the closing bracket.
    void Load(const std::string& nodes) {
        world.LoadText(std::string(R"({"name": "t", "nodes": [)") + kGround + "," + nodes + "]}");
    }
    engine::Node& Node(const char* path) { return physics_test::NodeAt(world, path); }
    engine::Rigidbody& Body(const char* path) {
        return physics_test::ComponentAt<engine::Rigidbody>(world, path);
    }
    testing_support::TestWorld world;
};

TEST_F(RigidbodyTest, GravityActsOnDynamicBodiesOnlyAndTheScaledGroundHoldsThem) {
    Load(R"(
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "Balloon", "position": [3, 3, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
        {"name": "Lift", "position": [6, 3, 0], "components": [
            {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"}]})");
    // 100 steps are 2 s, in which the crate has to fall 2.5, from y = 3 to a resting centre at
    // 0.5, and come to rest.
    FixedSteps(world, 100);
    EXPECT_NEAR(Node("Crate").Position().y, 0.5f, 0.03f) << "resting on the ground's top";
    EXPECT_NEAR(Length(Body("Crate").Velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(Node("Balloon").Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(Node("Lift").Position().y, 3.0f, 1e-4f);

    physics_test::ComponentAt<engine::Collider>(world, "Ground").SetEnabled(false);
    // Ten steps are 0.2 s, in which the crate must drop at least about 0.2 from its resting height
    // of 0.5.
    FixedSteps(world, 10);
    EXPECT_LT(Node("Crate").Position().y, 0.3f) << "a body at rest falls once its floor goes";
}

struct WallCase {
    const char* name;
    const char* wall;  // a node whose near face is at z = 3
    // Speed along +z. At 9 the body covers 0.18 per step, more than the 0.05 the thin fence
    // measures, so looking only at where each step ends could carry it past the fence.
    float speed;
};

class WallTest : public RigidbodyTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, StaticGeometryStopsAVelocityDrivenBody) {
    // The capsule is 1.8 high, so a centre at y = 0.9 starts it standing on the ground. The speed
    // and the wall's node come from the case and are spliced into the scene text.
    Load(std::string(R"(
        {"name": "Player", "position": [0, 0.9, 0], "components": [
            {"type": "Rigidbody", "_freezeRotationX": true, "_freezeRotationY": true,
             "_freezeRotationZ": true},
            {"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.8},
            {"type": "VelocityWalker", "_velocity": [0, 0, )") +
         std::to_string(GetParam().speed) + "]}]}," + GetParam().wall);
    // 150 steps are 3 s: with nothing in the way, even speed 5 would bring the player to z = 15.
    FixedSteps(world, 150);
    const Vec3 p = Node("Player").Position();
    // With a radius of 0.4 the centre can get to z = 2.6; 0.05 more is allowed for overlap at the
    // contact.
    EXPECT_LT(p.z, 3.0f - 0.4f + 0.05f) << "the capsule's front stays at the wall";
    EXPECT_GT(p.z, 2.0f) << "it walked up to the wall";
    EXPECT_NEAR(p.y, 0.9f, 0.1f) << "still standing on the ground";
    EXPECT_TRUE(NearlyEqual(Node("Player").Rotation(), engine::Quat::Identity(), 0.5f))
        << "frozen rotation keeps it upright";
}

// Each wall's near face works out at z = 3, whichever way its thickness is given: 3.5 - 0.5 for
// the thick and mesh walls, 3.025 - 0.025 for the thin fence, 3.05 - 0.05 for the unit box scaled
// by 0.1. The board's quarter turn round y brings its 0.4 side along z, giving 3.2 - 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTest,
    ::testing::Values(WallCase{"ThickWallWalking",
                               R"({"name": "Wall", "position": [0, 1, 3.5], "components": [
                     {"type": "BoxCollider", "_size": [10, 2, 1]}]})",
                               5.0f},
                      WallCase{"ThinFenceWithTheCart",
                               R"({"name": "Fence", "position": [0, 0.5, 3.025], "components": [
                     {"type": "BoxCollider", "_size": [10, 1, 0.05]}]})",
                               9.0f},
                      WallCase{
                          "ScaledFence",
                          R"({"name": "Fence", "position": [0, 0.5, 3.05], "scale": [10, 1, 0.1],
                     "components": [{"type": "BoxCollider"}]})",
                          9.0f},
                      WallCase{"TriangleMeshWall",
                               R"({"name": "Wall", "position": [0, 1, 3.5], "scale": [10, 2, 1],
                     "components": [{"type": "MeshRenderer", "_mesh": "Box"},
                                    {"type": "MeshCollider"}]})",
                               9.0f},
                      WallCase{"RotatedBoardAcrossThePath",
                               R"({"name": "Board", "position": [0, 1, 3.2], "rotation": [0, 90, 0],
                     "components": [{"type": "BoxCollider", "_size": [0.4, 2, 10]}]})",
                               5.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RigidbodyTest, ExplosionThrowsBodiesOutwardAndNearerOnesFaster) {
    // The spheres have a radius of 0.5, so their nearest points are 1.5 (Near and Heavy), 3.5
    // (Middle), 5.5 (Far) and 11.5 (OutOfReach) from the centre; the last is beyond the blast
    // radius of 10. Gravity is off and all float at y = 5, so the explosion alone sets their
    // velocities.
    Load(R"(
        {"name": "Near", "position": [2, 5, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
        {"name": "Middle", "position": [0, 5, -4], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
        {"name": "Far", "position": [-6, 5, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
        {"name": "OutOfReach", "position": [12, 5, 0], "components": [
            {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
        {"name": "Heavy", "position": [0, 5, 2], "components": [
            {"type": "Rigidbody", "_useGravity": false, "_mass": 4}, {"type": "SphereCollider"}]})");
    const Vec3 centre{0, 5, 0};
    for (const char* name : {"Near", "Middle", "Far", "OutOfReach", "Heavy"})
        Body(name).AddExplosionForce(500, centre, 10);
    FixedSteps(world, 1);

    for (const char* name : {"Near", "Middle", "Far", "Heavy"}) {
        // The direction is taken from the position after the step, which works because a body
        // thrown straight outward stays on the same line from the centre.
        const Vec3 away = Normalize(Node(name).Position() - centre);
        EXPECT_GT(Dot(Normalize(Body(name).Velocity()), away), 0.999f) << name;
    }
    // Force over one 0.02 s step, falling off to the sphere's nearest point (0.5 inside).
    EXPECT_NEAR(Length(Body("Near").Velocity()), 500 * (1 - 1.5f / 10) * 0.02f, 0.05f);
    // By the same formula Near gets 8.5, Middle 500 * 0.65 * 0.02 = 6.5 and Far 500 * 0.45 * 0.02
    // = 4.5.
    EXPECT_GT(Length(Body("Near").Velocity()), Length(Body("Middle").Velocity()));
    EXPECT_GT(Length(Body("Middle").Velocity()), Length(Body("Far").Velocity()));
    EXPECT_EQ(Body("OutOfReach").Velocity(), Vec3{});
    // Heavy is as far from the centre as Near, so only the mass differs: 8.5 / 4 = 2.125.
    EXPECT_NEAR(Length(Body("Heavy").Velocity()), Length(Body("Near").Velocity()) / 4, 0.02f)
        << "the same push moves a body four times as heavy a quarter as fast";
}

TEST_F(RigidbodyTest, UpwardsModifierLiftsWhatTheExplosionThrows) {
    Load(R"({"name": "Piece", "position": [3, 5, 0], "components": [
        {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]})");
    // The last argument moves the point the push comes from down by 3, to (0, 2, 0). From there
    // the piece at (3, 5, 0) is 3 across and 3 up, so v.y should equal v.x.
    Body("Piece").AddExplosionForce(500, {0, 5, 0}, 10, 3);
    FixedSteps(world, 1);
    const Vec3 v = Body("Piece").Velocity();
    EXPECT_NEAR(v.y / v.x, 1.0f, 0.01f) << "seen from 3 m below, the piece is 45° up";
}

TEST_F(RigidbodyTest, LandingCallsCollisionEnterOnBothWithContactsFacingEachReceiver) {
    Load(R"({"name": "Ball", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "PhysicsProbe"}]})");
    // 60 steps are 1.2 s. The ball falls 1.5 before its surface meets the ground, and the
    // remaining steps let it rest there, where a repeated enter would show up.
    FixedSteps(world, 60);
    const auto& ball = physics_test::ComponentAt<PhysicsProbe>(world, "Ball");
    const auto& ground = physics_test::ComponentAt<PhysicsProbe>(world, "Ground");
    ASSERT_EQ(ball.collisions.size(), 1u) << "resting keeps touching: one enter";
    ASSERT_EQ(ground.collisions.size(), 1u);
    EXPECT_EQ(ball.collisions[0].node->Tag(), "Ground");
    // The ground has no Rigidbody, so the ball is handed null, while the ground is handed the
    // ball's body.
    EXPECT_EQ(ball.collisions[0].rigidbody, nullptr);
    EXPECT_EQ(ground.collisions[0].rigidbody, &Body("Ball"));
    // The velocity is that of the other side as seen by the receiver: the ball moves down, so the
    // still ground comes at it with a positive y.
    EXPECT_GT(ball.collisions[0].relativeVelocity.y, 4.0f) << "the ground rushes up at the ball";
    ASSERT_FALSE(ball.firstContacts.empty());
    // The normal points towards whoever receives the call: up for the ball here, down for the
    // ground below.
    EXPECT_TRUE(NearlyEqual(ball.firstContacts[0].normal, {0, 1, 0}, 1e-3f));
    EXPECT_NEAR(ball.firstContacts[0].point.y, 0.0f, 0.2f);
    ASSERT_FALSE(ground.firstContacts.empty());
    EXPECT_TRUE(NearlyEqual(ground.firstContacts[0].normal, {0, -1, 0}, 1e-3f));
}

TEST_F(RigidbodyTest, KinematicBodyMovedByMovePositionPushesButIsNotPushed) {
    Load(R"(
        {"name": "Pusher", "position": [-2, 0.5, 0], "components": [
            {"type": "Rigidbody", "_isKinematic": true}, {"type": "BoxCollider"}]},
        {"name": "Crate", "position": [0, 0.5, 0], "components": [
            {"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
    // Each move is 0.04 per step of 0.02 s, which takes x from -2 to 2 at a speed of 2. Targets
    // are worked out from i, not added up, so rounding does not build up before the tight check on
    // x.
    for (int i = 1; i <= 100; ++i) {
        Body("Pusher").MovePosition({-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        FixedSteps(world, 1);
    }
    EXPECT_NEAR(Node("Pusher").Position().x, 2.0f, 1e-4f) << "nothing pushes it back";
    // Both boxes are 1 wide, so with the pusher at x = 2 a touching crate has its centre at 3.
    EXPECT_GT(Node("Crate").Position().x, 2.9f) << "the crate is pushed ahead of it";
    EXPECT_GT(Body("Pusher").Velocity().x, 1.9f) << "its velocity follows from the moves";
}

TEST_F(RigidbodyTest, CodeMayPlaceADynamicBodyAndMakeItKinematic) {
    Load(R"({"name": "Crate", "position": [0, 0.5, 0], "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider"}]})");
    FixedSteps(world, 5);
    // The move goes through the node, not the body. The next step has to simulate from there; had
    // it kept the body's old place, x would come back as 0.
    Node("Crate").SetPosition({5, 4, 5});
    FixedSteps(world, 1);
    EXPECT_NEAR(Node("Crate").Position().x, 5.0f, 1e-4f);
    EXPECT_LT(Node("Crate").Position().y, 4.0f) << "falls from where it was put";

    Body("Crate").SetIsKinematic(true);
    // Read after the switch and before any further step, so the height can be compared for
    // equality.
    const float y = Node("Crate").Position().y;
    FixedSteps(world, 10);
    EXPECT_FLOAT_EQ(Node("Crate").Position().y, y) << "kinematic: gravity no longer moves it";
}

}  // namespace

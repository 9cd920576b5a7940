/*
 * Casts rays along +x through a line of four colliders and checks which are hit, in what order and
 * with what data. The fixture builds a fresh world from the same scene text for each test, so one
 * test may move, scale or disable nodes without affecting the next. The scale test steps the world
 * before it casts again, while the last test casts straight after a move.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/physics_probes.h"
#include "tests/support/test_world.h"

namespace {

using engine::Physics;
using engine::Vec3;

// Along +x from the origin: a trigger at x = 2 (layer 0), a box at x = 4 (layer 3), a body at
// x = 6 (layer 5) and a mesh wall at x = 8 (layer 0). Each is 1 m thick along x.
constexpr const char* kLine = R"({"name": "t", "nodes": [
    {"name": "Mist", "position": [2, 0, 0], "components": [
        {"type": "BoxCollider", "_isTrigger": true}]},
    {"name": "Crate", "layer": 3, "position": [4, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Ball", "layer": 5, "position": [6, 0, 0], "components": [
        {"type": "Rigidbody", "_useGravity": false}, {"type": "SphereCollider"}]},
    {"name": "Wall", "position": [8, 0, 0], "scale": [1, 4, 4], "components": [
        {"type": "MeshRenderer", "_mesh": "Box"}, {"type": "MeshCollider"}]}]})";

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadText(kLine); }
    // Gives the name of the nearest node hit, or "none" on a miss, so that a miss can stand in the
    // case table like any other result.
    std::string FirstHit(int mask, bool triggers, float maxDistance = Physics::kInfinity) {
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, maxDistance, mask, triggers);
        return hit ? hit->GetNode().Name() : "none";
    }
    testing_support::TestWorld world;
};

struct MaskCase {
    int mask;
    bool triggers;
    float maxDistance;
    const char* expected;
};

TEST_F(RaycastTest, FirstHitHonoursLayerMaskTriggerFlagAndDistance) {
    // The crate's near face is at x = 3.5, so a ray of 3.4 falls short and one of 3.6 reaches it.
    // Mask 1 << 0 covers both Mist and Wall, and the trigger flag decides between them. No node is
    // on layer 7.
    const MaskCase cases[] = {
        {Physics::kAllLayers, true, Physics::kInfinity, "Mist"},
        {Physics::kAllLayers, false, Physics::kInfinity, "Crate"},
        {1 << 5, true, Physics::kInfinity, "Ball"},
        {(1 << 5) | (1 << 3), false, Physics::kInfinity, "Crate"},
        {1 << 0, false, Physics::kInfinity, "Wall"},
        {1 << 0, true, Physics::kInfinity, "Mist"},
        {1 << 7, true, Physics::kInfinity, "none"},
        {Physics::kAllLayers, false, 3.4f, "none"},
        {Physics::kAllLayers, false, 3.6f, "Crate"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(FirstHit(c.mask, c.triggers, c.maxDistance), c.expected)
            << "mask " << c.mask << (c.triggers ? " with" : " without") << " triggers, up to "
            << c.maxDistance;
}

struct ScaleCase {
    Vec3 scale;
    float distance;  // to the near face of the crate, 1 m thick at scale 1 around x = 4
};

// A level box pulsing in scale (a punch on being touched) keeps colliding at its current size,
// back to its first size included.
TEST_F(RaycastTest, ALevelBoxFollowsItsNodesScale) {
    // The near face is at 4 - scale.x / 2: scale 3 gives 2.5 and scale 0.5 gives 3.75.
    const ScaleCase cases[] = {
        {{3, 1, 1}, 2.5f}, {{1, 1, 1}, 3.5f}, {{0.5f, 2, 2}, 3.75f}, {{1, 1, 1}, 3.5f}};
    engine::Node& crate = physics_test::ComponentAt<engine::Collider>(world, "Crate").GetNode();
    for (const ScaleCase& c : cases) {
        crate.SetLocalScale(c.scale);
        world.Step();
        // Only the crate is on layer 3, so neither Mist in front of it nor the bodies behind can
        // answer for it.
        auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1 << 3);
        ASSERT_TRUE(hit) << "scale " << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f)
            << "scale " << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
    }
    // Raised above the ray: tall enough it still reaches down to it; shrunk back, it does not.
    crate.SetLocalPosition({4, 0.8f, 0});
    // At y = 0.8 a height of 2 puts the underside at -0.2, below the ray at y = 0; a height of 1
    // puts it at 0.3, above the ray.
    crate.SetLocalScale({1, 2, 1});
    world.Step();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1 << 3));
    crate.SetLocalScale({1, 1, 1});
    world.Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1 << 3));
}

TEST_F(RaycastTest, HitCarriesPointNormalDistanceAndBody) {
    // The ball is alone on layer 5 and has a radius of 0.5, so the ray meets it at 6 - 0.5 = 5.5,
    // with the normal pointing back against the ray.
    auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1 << 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    EXPECT_TRUE(NearlyEqual(hit->point, {5.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(hit->normal, {-1, 0, 0}, 1e-3f));
    EXPECT_EQ(hit->rigidbody, &physics_test::ComponentAt<engine::Rigidbody>(world, "Ball"));
}

TEST_F(RaycastTest, AllHitsAreSortedOnePerColliderAndSkipDisabledOnes) {
    auto names = [](const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.GetNode().Name());
        return out;
    };
    // The near faces are at 1.5, 3.5, 5.5 and 7.5, all within the 20 allowed. The ray crosses both
    // the front and the back of the mesh wall, which still counts once.
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 20, Physics::kAllLayers, true)),
              (std::vector<std::string>{"Mist", "Crate", "Ball", "Wall"}));
    physics_test::ComponentAt<engine::Collider>(world, "Crate").SetEnabled(false);
    // Mask and trigger flag are left at their defaults, which keep Mist out of the list; Crate is
    // missing because its collider is off.
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 20)),
              (std::vector<std::string>{"Ball", "Wall"}));
}

TEST_F(RaycastTest, QueriesSeeNodesWhereTheyAreNow) {
    // No step runs between the move and the cast, so the query itself has to take the new position
    // into account. At y = 10 the crate is off the ray and the ball is next.
    physics_test::NodeAt(world, "Crate").SetPosition({4, 10, 0});
    EXPECT_EQ(FirstHit(Physics::kAllLayers, false), "Ball");
}

}  // namespace

// What the bulldozer leaves behind in the bridge sample's overgrowth: hedges flattened in a
// burst of leaves, crates and barrels gone in a puff, everything else left standing.

#include <gtest/gtest.h>

#include <string>

#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "game/levels/camera_switcher.h"
#include "tests/support/test_world.h"

namespace game_tests {
namespace {

constexpr const char* kOvergrowth = "LevelLoader/LevelBridge/DestroyingLevel/Overgrowth/";

class BulldozerParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::CameraSwitcher::Clear();
        ASSERT_EQ(world.Load("bridge"), "");
        world.Step(2);
        ASSERT_TRUE(Bulldozer().ActiveInHierarchy()) << "a fresh stage starts with the bulldozer";
    }
    engine::Node& Bulldozer() { return *world.Scene().Find("Shared/Bulldozer"); }
    engine::Node& Thing(const std::string& name) {
        return *world.Scene().Find(std::string(kOvergrowth) + name);
    }
    void DriveOnto(const engine::Node& target, float sideways = 0) {
        Bulldozer().SetPosition({target.Position().x + sideways, 0, target.Position().z});
        if (auto* body = Bulldozer().GetComponent<engine::Rigidbody>()) body->SetVelocity({});
        world.Step(3);
    }
    const engine::ParticleSystem& Leaves() {
        return *world.Scene()
                    .Find("Shared/Bulldozer/HedgeLeaves")
                    ->GetComponent<engine::ParticleSystem>();
    }

    testing_support::TestWorld world;
};

TEST_F(BulldozerParticlesTest, AHedgeDrivenIntoIsFlattenedInLeavesAtItsTop) {
    // The end of the row, and from outside it, so that its neighbour is not touched.
    engine::Node& hedge = Thing("Hedge0");
    const engine::Vec3 at = hedge.Position();
    DriveOnto(hedge, -0.8f);
    EXPECT_FALSE(hedge.ActiveSelf());
    EXPECT_TRUE(Leaves().IsPlaying());
    const engine::Vec3 leaves = Leaves().GetNode().Position();
    // The effect rides on the bulldozer, which settles a little after being put down.
    EXPECT_NEAR(leaves.x, at.x, 0.05f);
    EXPECT_NEAR(leaves.z, at.z, 0.05f);
    EXPECT_NEAR(leaves.y, 1.0f, 0.05f) << "the top of a hedge one unit high";
    EXPECT_TRUE(Thing("Hedge1").ActiveSelf()) << "hedges it did not touch stand";
}

TEST_F(BulldozerParticlesTest, CratesAndBarrelsVanishButTheLeavesStayForHedges) {
    for (const char* name : {"Crate0", "Barrel1"}) {
        engine::Node& thing = Thing(name);
        DriveOnto(thing);
        EXPECT_FALSE(thing.ActiveSelf()) << name;
    }
    EXPECT_FALSE(Leaves().IsPlaying());
    EXPECT_TRUE(Thing("Crate1").ActiveSelf());
}

}  // namespace
}  // namespace game_tests

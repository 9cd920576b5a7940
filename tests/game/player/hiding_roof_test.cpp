/*
 * Moves the player under a roof and out again and follows the alpha of the roof's materials over
 * game time. The roof fades from 1 to 0.25 while the player is in its trigger and returns to 1
 * afterwards. Moving the player only sets a position; the trigger notices in a later physics step,
 * so each move is followed by steps or game time before alpha is read.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/game/player/player_scene.h"

namespace {

// A two-material roof over a 4 × 4 room at x = 10.
constexpr const char* kRoom = R"(,
    {"name": "Roof", "position": [10, 1.5, 0], "components": [
        {"type": "MeshRenderer", "_materials": [{"color": "#AA3322"}, {"color": "#664433"}]},
        {"type": "BoxCollider", "_isTrigger": true, "_size": [4, 3, 4]},
        {"type": "HidingRoofTrigger", "_roof": "Roof"}]})";

class HidingRoof : public ::testing::Test {
protected:
    float Alpha(std::size_t material) {
        return world.Scene()
            .Find("Roof")
            ->GetComponent<engine::MeshRenderer>()
            ->GetMaterial(material)
            .BaseColor()
            .a;
    }
    void PutPlayerAt(engine::Vec3 position) { scene.Node().SetPosition(position); }
    testing_support::TestWorld world;
    // Built from world, so it has to be declared after it.
    player_test::PlayerScene scene{world, kRoom};
};

TEST_F(HidingRoof, FadesWhileThePlayerIsUnderItAndComesBackWhenItLeaves) {
    world.Step(3);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    PutPlayerAt({10, 0, 0});
    // Long enough to be under way and too short to be done: alpha lies strictly between 1 and
    // 0.25.
    world.AdvanceGame(0.25);
    EXPECT_LT(Alpha(0), 1.0f);
    EXPECT_GT(Alpha(0), 0.25f);
    world.AdvanceGame(1.0);
    EXPECT_NEAR(Alpha(0), 0.25f, 1e-3) << "standing still under it keeps it faded";
    EXPECT_NEAR(Alpha(1), 0.25f, 1e-3) << "every material";

    PutPlayerAt({0, 0, 0});
    world.AdvanceGame(0.6);
    EXPECT_NEAR(Alpha(0), 1.0f, 1e-3);
    EXPECT_NEAR(Alpha(1), 1.0f, 1e-3);
}

TEST_F(HidingRoof, ReenteringDuringTheRestoreFadesAgainFromWhereItGot) {
    PutPlayerAt({10, 0, 0});
    world.AdvanceGame(0.6);
    PutPlayerAt({0, 0, 0});
    world.AdvanceGame(0.2);
    const float partway = Alpha(0);
    // Makes sure the restore really is halfway. Near either end the check for a jump below would
    // prove nothing.
    ASSERT_GT(partway, 0.3f);
    ASSERT_LT(partway, 0.99f);
    PutPlayerAt({10, 0, 0});
    world.Step(3);  // the physics step sees the player back inside
    EXPECT_LT(Alpha(0), partway + 0.05f) << "no jump: the fade starts where the restore was";
    world.AdvanceGame(0.6);
    EXPECT_NEAR(Alpha(0), 0.25f, 1e-3);
}

TEST_F(HidingRoof, OnlyThePlayerHidesIt) {
    // The same node takes the same path as in the other tests; only its tag differs, so the tag
    // must decide.
    scene.Node().SetTag("Bot");
    PutPlayerAt({10, 0, 0});
    world.AdvanceGame(0.6);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
}

}  // namespace

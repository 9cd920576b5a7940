// A landing part squashes the piece and lets it spring back to its exact size; the last part
// flashes it instead, and its colour comes back.

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/game/construction/building_fixture.h"

namespace {

using construction_test::BuildingWorld;

// The floor's piece is its own mesh renderer (the fixture's items carry one on their node, in
// white); a red flash shows on it.
const std::string kFeedback =
    R"(}, {"type": "ConstructItemFeedback", "_item": "House/Floor", "_piece": "House/Floor", "_flashColor": "#FF0000")";

class ConstructItemFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Manager().Activate();
        w.world.Step();
        floor = w.Node("House/Floor");
        rest = floor->LocalScale();
    }
    engine::Color Colour() {
        return floor->GetComponent<engine::MeshRenderer>()->GetMaterial().BaseColor();
    }

    BuildingWorld w{kFeedback};
    engine::Node* floor = nullptr;
    engine::Vec3 rest;
};

TEST_F(ConstructItemFeedbackTest, ALandedPartSquashesThePieceWhichSpringsBackToItsSize) {
    w.Feed("Floor", 1);
    w.world.AdvanceGame(0.1);
    EXPECT_FLOAT_EQ(floor->LocalScale().y, rest.y) << "still in flight";
    w.world.AdvanceGame(0.15);
    EXPECT_LT(floor->LocalScale().y, rest.y * 0.97f) << "landed: squashed down";
    EXPECT_GT(floor->LocalScale().x, rest.x) << "and out";
    w.world.AdvanceGame(0.5);
    EXPECT_FLOAT_EQ(floor->LocalScale().y, rest.y);
    EXPECT_FLOAT_EQ(floor->LocalScale().x, rest.x);

    // Parts landing faster than a squash lasts never leave the piece off its size.
    for (int i = 0; i < 3; ++i) {
        w.Feed("Floor", 1);
        w.world.AdvanceGame(0.12);
    }
    w.world.AdvanceGame(0.8);
    EXPECT_FLOAT_EQ(floor->LocalScale().x, rest.x);
}

TEST_F(ConstructItemFeedbackTest, TheLastPartFlashesThePieceAndItsColourComesBack) {
    const engine::Color before = Colour();
    w.Feed("Floor", 5);
    w.world.AdvanceGame(0.08);
    const engine::Color lit = Colour();
    EXPECT_LT(lit.g, before.g - 0.5f) << "flashed towards its flash colour";
    w.world.AdvanceGame(1.5);
    const engine::Color after = Colour();
    EXPECT_NEAR(after.r, before.r, 1e-4);
    EXPECT_NEAR(after.g, before.g, 1e-4);
    EXPECT_NEAR(after.b, before.b, 1e-4);
}

}  // namespace

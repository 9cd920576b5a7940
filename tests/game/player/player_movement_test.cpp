#include <gtest/gtest.h>

#include "game/core/messages_keys.h"
#include "tests/game/player/player_scene.h"

namespace {

using game::MessagesKeys;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

class PlayerMovement : public ::testing::Test {
protected:
    game::PlayerMovementController& Movement() { return scene.Movement(); }
    testing_support::TestWorld world;
    player_test::PlayerScene scene{world};
};

TEST_F(PlayerMovement, OneUnlockReleasesAnyNumberOfPanelLocks) {
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    EXPECT_TRUE(Movement().IsMovementLocked());
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    EXPECT_FALSE(Movement().IsMovementLocked());
}

TEST_F(PlayerMovement, ASideMechanicKeepsItsLockWhenAPanelCloses) {
    engine::Node* model = world.Scene().Find("Player/Model");
    Bus().Broadcast(MessagesKeys::SIDE_MECH_START);
    EXPECT_FALSE(model->ActiveSelf()) << "the character is hidden during the mechanic";
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);  // e.g. a pop-up closing meanwhile
    EXPECT_TRUE(Movement().IsMovementLocked());
    Bus().Broadcast(MessagesKeys::SIDE_MECH_END);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(Movement().IsMovementLocked());
}

TEST_F(PlayerMovement, APanelKeepsItsLockWhenASideMechanicEnds) {
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_START);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_END);
    EXPECT_TRUE(Movement().IsMovementLocked());
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    EXPECT_FALSE(Movement().IsMovementLocked());
}

TEST_F(PlayerMovement, ShopLimitsApplyAtOnceToTheCurrentLoad) {
    scene.Collect({game::PartType::Plank, game::PartType::Plank, game::PartType::Plank});
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 6);
    Bus().Broadcast(MessagesKeys::SET_SPEED_LIMITS, 6.0f, 8.0f);
    EXPECT_FLOAT_EQ(Movement().MoveSpeed(), 7.0f);
}

}  // namespace

namespace {

TEST(PlainMovement, MovesByItsVelocityInWorldSpaceEveryFrame) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [{"name": "Parent", "rotation": [0, 90, 0],
        "children": [{"name": "Mover", "position": [1, 0, 0],
                      "components": [{"type": "Movement", "movementVector": [0, 0, 3]}]}]}]})");
    engine::Node* mover = world.Scene().Find("Parent/Mover");
    const engine::Vec3 start = mover->Position();
    world.AdvanceGame(0.5);
    EXPECT_TRUE(engine::NearlyEqual(mover->Position(), start + engine::Vec3{0, 0, 1.5f}, 1e-3f))
        << "along world z, not the rotated parent's";
}

}  // namespace

/*
 * Moves the player prefab with a scripted stick and checks where it stands, where it faces and
 * whether it runs after a stretch of simulated time. The fixture loads the scene; a test then sets
 * the stick or broadcasts on the event bus, advances the world and reads the node back. Locks,
 * capacity, speed limits and the booster reach the game through the bus. The last test needs no
 * player and drives a plain Movement component.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/core/messages_keys.h"
#include "game/player/player_animation_controller.h"
#include "tests/game/player/player_scene.h"

namespace {

using game::MessagesKeys;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

class PlayerMovement : public ::testing::Test {
protected:
    // The scripted stick is set on Input::Current(), outside the fixture, so it is cleared here to
    // keep one test's stick out of the next.
    void TearDown() override { engine::Input::Current().SetScriptedStick(std::nullopt); }
    game::PlayerMovementController& Movement() { return scene.Movement(); }
    game::PlayerAnimationController& Animation() {
        return *scene.Node().GetComponent<game::PlayerAnimationController>();
    }
    void Stick(engine::Vec2 value) { engine::Input::Current().SetScriptedStick(value); }
    // Declared before scene, whose constructor loads nodes into this world and keeps a reference
    // to it.
    testing_support::TestWorld world;
    player_test::PlayerScene scene{world};
};

TEST_F(PlayerMovement, WalksAlongItsFacingAtTheUnladenSpeed) {
    Stick({0, 1});
    world.AdvanceGame(1.0);
    const engine::Vec3 p = scene.Node().Position();
    EXPECT_NEAR(p.z, 5.0f, 0.25f) << "5 units a second, forward";
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_TRUE(Animation().IsRunning());
}

TEST_F(PlayerMovement, TurnsTowardTheStickOverSeveralStepsWhileWalkingOn) {
    // Full right asks for a yaw of 90 degrees. The character walks along its current facing while
    // it turns, so z still grows at first.
    Stick({1, 0});
    world.Step(2);
    const float yawEarly = scene.Node().EulerAngles().y;
    EXPECT_GT(yawEarly, 0.0f);
    EXPECT_LT(yawEarly, 20.0f) << "a small share of the turn per physics step";
    EXPECT_GT(scene.Node().Position().z, 0.0f) << "still walking along its old facing";
    world.AdvanceGame(3.0);
    EXPECT_NEAR(scene.Node().EulerAngles().y, 90.0f, 1.0f);
}

TEST_F(PlayerMovement, LettingGoStopsAtOnceAndKeepsTheFacing) {
    Stick({1, 0});
    world.AdvanceGame(0.5);
    const float yaw = scene.Node().EulerAngles().y;
    // Taken as input, this reading would point to a yaw of about 117 degrees, so the unchanged yaw
    // below also shows that it is ignored.
    Stick({0.01f, -0.005f});  // within the dead zone
    world.Step(2);
    const engine::Vec3 stopped = scene.Node().Position();
    world.AdvanceGame(0.5);
    EXPECT_TRUE(engine::NearlyEqual(scene.Node().Position(), stopped, 0.02f));
    EXPECT_NEAR(scene.Node().EulerAngles().y, yaw, 0.01f);
    EXPECT_FALSE(Animation().IsRunning());
}

TEST_F(PlayerMovement, AWallStopsIt) {
    world.LoadText(R"({"name": "wall", "nodes": [{"name": "Wall", "position": [0, 1, 3],
        "components": [{"type": "BoxCollider", "_size": [10, 2, 1]}]}]})");
    Stick({0, 1});
    world.AdvanceGame(2.0);
    // The box is 1 deep around z 3, so its near face is at 2.5; the limit works out at 2.25.
    // Unhindered, two seconds at 5 units would end near z 10.
    EXPECT_LT(scene.Node().Position().z, 2.5f - 0.3f + 0.05f) << "the capsule rests on the wall";
}

TEST_F(PlayerMovement, AFullStackWalksSlowerUnlessBoosted) {
    // With room for two, the two planks make a full stack, which walks at 4 instead of 5.
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 2);
    scene.Collect({game::PartType::Plank, game::PartType::Plank});
    Stick({0, 1});
    world.AdvanceGame(1.0);
    EXPECT_NEAR(scene.Node().Position().z, 4.0f, 0.25f);
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::PlayerSpeed, true);
    // The player is already near z 4, so the boosted second is measured from here.
    const float z = scene.Node().Position().z;
    world.AdvanceGame(1.0);
    EXPECT_NEAR(scene.Node().Position().z - z, 5.0f, 0.25f);
}

TEST_F(PlayerMovement, ALockedCharacterNeitherMovesNorTurns) {
    Stick({0, 1});
    world.AdvanceGame(0.2);
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    // Read before any further step: the broadcast itself has to end the run.
    EXPECT_FALSE(Animation().IsRunning());
    const engine::Vec3 at = scene.Node().Position();
    // An unlocked character would turn toward yaw 90 now, so this covers turning as well as
    // walking.
    Stick({1, 0});
    world.AdvanceGame(0.5);
    EXPECT_TRUE(engine::NearlyEqual(scene.Node().Position(), at, 0.02f));
    EXPECT_NEAR(scene.Node().EulerAngles().y, 0.0f, 0.01f);
}

TEST_F(PlayerMovement, AHiddenJoystickStillSteers) {
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
    auto* base = world.Scene().Find("Hud/Joystick")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(base->Alpha(), 0.0f);
    Stick({0, 1});
    world.AdvanceGame(0.5);
    EXPECT_GT(scene.Node().Position().z, 2.0f);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    EXPECT_FLOAT_EQ(base->Alpha(), 1.0f);
}

// The panel lock is a flag, not a counter: two locks need one unlock.
TEST_F(PlayerMovement, OneUnlockReleasesAnyNumberOfPanelLocks) {
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    Bus().Broadcast(MessagesKeys::LOCK_MOVEMENT);
    EXPECT_TRUE(Movement().IsMovementLocked());
    Bus().Broadcast(MessagesKeys::UNLOCK_MOVEMENT);
    EXPECT_FALSE(Movement().IsMovementLocked());
}

// The side mechanic's lock is separate from the panel lock. UNLOCK_MOVEMENT clears just the
// panel's, and movement is free once neither is held.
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
    // Three parts of six is half a load, so the speed lies halfway between the limits: 8 - (8 - 6)
    // * 3 / 6 = 7. No time passes in between, so the new limits must count at once.
    EXPECT_FLOAT_EQ(Movement().MoveSpeed(), 7.0f);
}

}  // namespace

namespace {

TEST(PlainMovement, MovesByItsVelocityInWorldSpaceEveryFrame) {
    testing_support::TestWorld world;
    // The parent is turned by 90 degrees, so a move in local space would run along world x. In
    // world space 3 units a second for 0.5 s gives 1.5 along z.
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

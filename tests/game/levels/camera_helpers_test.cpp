// The two small camera helpers: the overview rig's stage switch and the joystick-driven target.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "game/core/messages_keys.h"
#include "tests/support/test_world.h"

namespace {

TEST(CameraObserveLevel, SetLevelCameraPicksTheOverviewState) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [{"name": "Rig", "components": [
        {"type": "Animator", "_parameters": [{"name": "Observe_Level", "type": "Int"}]},
        {"type": "CameraObserveLevelController", "_animator": "Rig"}]}]})");
    // The event's number is passed on unchanged as the animator's Observe_Level parameter.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::SET_LEVEL_CAMERA, 2);
    auto* animator = world.Scene().Find("Rig")->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetInteger("Observe_Level"), 2);
    // Switching the node off must end the subscription: if it were still listening, the next
    // broadcast would turn the 2 into a 3.
    world.Scene().Find("Rig")->SetActive(false);
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::SET_LEVEL_CAMERA, 3);
    EXPECT_EQ(animator->GetInteger("Observe_Level"), 2) << "not listening while disabled";
}

TEST(CameraTarget, SlidesAlongItsOwnAxisWithTheStick) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Stick", "components": [{"type": "Joystick"}]},
        {"name": "Target", "rotation": [0, 90, 0]},
        {"name": "Controller", "components": [{"type": "CameraTargetController",
            "_joystick": "Stick", "_target": "Target", "_movementSpeed": 4}]}]})");
    // The vertical 0.8 is there to be ignored: only the sideways part may move the target.
    engine::Input::Current().SetScriptedStick(engine::Vec2{-0.5f, 0.8f});
    // One second gives -0.5 * 4 * 1 = -2 along the target's own x. The 90 degree turn makes that
    // axis world -z, so the target ends at z = +2.
    world.AdvanceGame(1.0);
    // Clears the scripted stick, which is set on the current input and not on this world, so it
    // does not carry on after the check.
    engine::Input::Current().SetScriptedStick(std::nullopt);
    // Half the stick to the left at 4 units a second, along the target's x (world -z here).
    EXPECT_TRUE(
        engine::NearlyEqual(world.Scene().Find("Target")->Position(), engine::Vec3{0, 0, 2}, 0.05f))
        << world.Scene().Find("Target")->Position().z;
}

}  // namespace

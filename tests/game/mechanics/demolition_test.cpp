/*
 * Drives a bulldozer at an old house and checks what falls, what is counted and stored, and when
 * the build button is offered. Most tests share a fixture that loads a small yard from text, feeds
 * a scripted stick into the input and steps the world, then reads the pieces, the progress bar and
 * the recorded events. A house without counted pieces gets a world of its own. The last test plays
 * stage 0 of the full level scene with the pilot at the controls, to show that the same steps lead
 * on to the built stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/pilot.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "game/mechanics/bulldozer_movement_controller.h"
#include "game/mechanics/destroying_house.h"
#include "game/mechanics/destroying_house_part.h"
#include "tests/game/core/level_scene_fixture.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The bulldozer facing the old house across open ground, driven by the HUD's joystick.
constexpr const char* kYard = R"({"name": "t", "nodes": [
    {"name": "VisualEffects", "prefab": "prefabs/ui/visual_effects.prefab.json"},
    {"name": "Hud", "prefab": "prefabs/player/joystick_canvas.prefab.json"},
    {"name": "Bulldozer", "prefab": "prefabs/mechanics/bulldozer.prefab.json",
     "position": [0, 0, -8],
     "overrides": {".": {"BulldozerMovementController": {"_joystick": "/Hud/Joystick"}}}},
    {"name": "OldHouse", "prefab": "prefabs/mechanics/old_house.prefab.json",
     "position": [0, 0, 6]}]})";

// The helpers look their node up again on each call and dereference the result unchecked, so the
// names in the yard text and in the prefabs must match the paths used here.
class DemolitionTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadText(kYard); }

    void Stick(Vec2 stick) { engine::Input::Current().SetScriptedStick(stick); }
    engine::Node& Bulldozer() { return *world.Scene().Find("Bulldozer"); }
    game::BulldozerMovementController& Driver() {
        return *Bulldozer().GetComponent<game::BulldozerMovementController>();
    }
    engine::Rigidbody& Body() { return *Bulldozer().GetComponent<engine::Rigidbody>(); }
    engine::Node& Bucket() { return *world.Scene().Find("Bulldozer/Bucket"); }
    game::DestroyingHouse& House() {
        return *world.Scene().Find("OldHouse")->GetComponent<game::DestroyingHouse>();
    }
    // Passing true asks for inactive nodes too. Fallen pieces are switched off in the end, and the
    // final check of the demolition test would have nothing to look at if they dropped out of this
    // list.
    std::vector<game::DestroyingHousePart*> Pieces() {
        return world.Scene().FindObjectsOfType<game::DestroyingHousePart>(true);
    }
    game::DestroyingHousePart& Piece(const std::string& name) {
        return *world.Scene()
                    .Find("OldHouse/House/" + name)
                    ->GetComponent<game::DestroyingHousePart>();
    }
    // Counts from the pieces' own flags, independently of the house's counter, so that the tests
    // can compare the two.
    int Standing() {
        int standing = 0;
        for (const auto* piece : Pieces()) standing += piece->IsDestroyed() ? 0 : 1;
        return standing;
    }
    engine::Slider& Bar() {
        return *world.Scene().Find("OldHouse/Canvas/Bar")->GetComponent<engine::Slider>();
    }
    engine::Node& BuildButton() { return *world.Scene().Find("OldHouse/Canvas/BuildButton"); }
    // Brings the yaw into the range -180 to 180, so that a small turn to either side reads as a
    // small number. The remainder lies between -360 and 360, so one correction is enough: 350
    // becomes -10 and -190 becomes 170.
    static float Yaw(const engine::Node& node) {
        float yaw = std::fmod(node.LocalEulerAngles().y, 360.0f);
        if (yaw > 180) yaw -= 360;
        if (yaw < -180) yaw += 360;
        return yaw;
    }

    // The world is declared before the recorder, so it is built first and destroyed last.
    testing_support::TestWorld world;
    game_tests::EventRecorder events;
};

// Fells the house in two rounds, first by driving with the stick and then by placing the bulldozer
// at each remaining piece. The house's counter, the bar and the pieces' flags have to agree after
// both.
TEST_F(DemolitionTest, DrivingThroughTheHouseFellsEveryPieceCountsThemAndOffersTheBuildButton) {
    const int pieces = static_cast<int>(Pieces().size());
    ASSERT_GE(pieces, 6);
    world.Step();
    EXPECT_EQ(House().PartsLeft(), pieces);
    EXPECT_FLOAT_EQ(Bar().MaxValue(), static_cast<float>(pieces));
    EXPECT_FLOAT_EQ(Bar().Value(), static_cast<float>(pieces));
    EXPECT_FALSE(BuildButton().ActiveSelf());
    for (const auto* piece : Pieces())
        EXPECT_FALSE(piece->GetRigidbody()->UseGravity()) << "the house stands";

    // Straight through the porch and the front wall: the roof comes down with the wall, and the
    // chimney with the roof, each counted once.
    Stick({0, 1});
    // Drives until the front wall falls. The limit of 600 frames keeps a bulldozer that never gets
    // there from hanging the test; the checks below then report the pieces still standing.
    for (int frame = 0; frame < 600 && !Piece("WallFront").IsDestroyed(); ++frame) world.Step();
    Stick({0, 0});
    world.Step();
    for (const char* name : {"Porch", "WallFront", "RoofLeft", "RoofRight", "Chimney"})
        EXPECT_TRUE(Piece(name).IsDestroyed()) << name;
    // The five pieces named above must be the only ones down. With at least six pieces in the
    // house, one or more is still standing, so no payout may have been sent yet.
    const int left = Standing();
    EXPECT_EQ(left, pieces - 5);
    EXPECT_EQ(House().PartsLeft(), left);
    EXPECT_FLOAT_EQ(Bar().Value(), static_cast<float>(left));
    EXPECT_EQ(events.Count("LAUNCH_DOLLARS"), 0);

    // The rest, touched by the bulldozer one by one.
    std::vector<float> barValues;
    // Listens only from here on, so the list holds just the values the bar takes while the
    // remaining pieces fall.
    Bar().OnValueChanged().Add([&](float v) { barValues.push_back(v); });
    for (auto* piece : Pieces()) {
        // Asked afresh for each piece, since one that falls can bring others down before their
        // turn comes.
        if (piece->IsDestroyed()) continue;
        // Sets the bulldozer down one unit short of the piece along z, and the three frames that
        // follow let the physics find the contact.
        Bulldozer().SetPosition(piece->GetNode().Position() - Vec3{0, 0, 1});
        world.Step(3);
        EXPECT_TRUE(piece->IsDestroyed()) << piece->GetNode().Name();
        EXPECT_TRUE(piece->GetRigidbody()->UseGravity());
    }
    EXPECT_EQ(House().PartsLeft(), 0);
    for (float v : barValues) EXPECT_GT(v, 0) << "the bar is hidden, never shown at 0";
    EXPECT_FALSE(Bar().GetNode().ActiveSelf());
    EXPECT_EQ(events.Count("LAUNCH_DOLLARS"), 1);
    // The size is asserted first because the two lines after it index into the arguments.
    const auto dollars = events.LastArgs("LAUNCH_DOLLARS");
    ASSERT_EQ(dollars.size(), 4u);
    EXPECT_EQ(dollars[2].AsNumber(), 10);
    EXPECT_EQ(dollars[3].AsNumber(), 100);
    EXPECT_TRUE(game::DataController::IsAdditionalMechanicCompletedOnLevel(0))
        << "stored with the payout, so a restart neither replays the demolition nor pays again";
    EXPECT_TRUE(BuildButton().ActiveSelf());
    // The button is active at once but reaches its full scale a little later, hence the wait
    // before measuring it.
    world.AdvanceGame(0.5);
    EXPECT_NEAR(BuildButton().LocalScale().x, 1, 1e-3);

    // Fallen pieces sink through the ground and are switched off below it.
    world.AdvanceGame(6);
    for (const auto* piece : Pieces())
        EXPECT_FALSE(piece->GetNode().ActiveSelf()) << piece->GetNode().Name() << " still there";
}

// Two presses in a row must have the effect of one. The pieces are destroyed by direct calls, as
// only the button matters here.
TEST_F(DemolitionTest, TheBuildButtonStoresTheMechanicAndSendsItsEventsInOrderOnce) {
    // The second press, once the button has done its work.
    world.ExpectError("cannot press 'OldHouse/Canvas/BuildButton': it is not interactable");
    for (auto* piece : Pieces()) piece->Destroy();
    world.Step();
    // Felling the house has already sent events and stored the mechanic as completed. Both are
    // reset, so that what is checked below can only come from the button.
    events.Clear();
    engine::Storage::Prefs().SetInt("additionalMechanic_0", 0);
    ASSERT_TRUE(engine::UiSystem::Current().PressButton("OldHouse/Canvas/BuildButton"));
    engine::UiSystem::Current().PressButton("OldHouse/Canvas/BuildButton");
    EXPECT_TRUE(game::DataController::IsAdditionalMechanicCompletedOnLevel(0));
    // Comparing the whole list checks the order, and also that the second press added nothing.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"BUILD_BUTTON_CLICKED", "START_TUTORIAL",
                                                        "ACTIVATE_BOOTH_PICKER"}));
    world.AdvanceGame(0.5);
    EXPECT_FALSE(BuildButton().ActiveSelf()) << "it shrinks away";
}

// A house with no counted pieces could never run its bar out: the button is offered at once.
TEST(EmptyDemolitionTest, AHouseWithNothingToKnockDownOffersTheBuildButtonAtOnce) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "OldHouse", "prefab": "prefabs/mechanics/old_house.prefab.json",
         "overrides": {".": {"DestroyingHouse": {"_parts": []}}}}]})");
    world.Step();
    EXPECT_TRUE(world.Scene().Find("OldHouse/Canvas/BuildButton")->ActiveSelf());
    EXPECT_FALSE(world.Scene().Find("OldHouse/Canvas/Bar")->ActiveSelf());
}

// Goes through three stick positions in turn: straight back, hard to the side, and released. Each
// part starts from the state the one before it left, apart from the rotation that is reset in
// between.
TEST_F(DemolitionTest, TheStickSteersTheBodyAndTheBladeWithinTheirLimits) {
    world.Step();
    // Straight back: the body turns a twentieth of the remaining way per physics step while
    // it keeps moving along its current facing.
    Stick({0, -1});
    world.Step();
    // Facing straight back is half a turn away, so either direction is a valid way round and only
    // the size counts. A twentieth of 180 degrees is 9, well inside the bounds of 0.5 and 20.
    const float firstTurn = std::fabs(Yaw(Bulldozer()));
    EXPECT_GT(firstTurn, 0.5f);
    EXPECT_LT(firstTurn, 20.0f) << "gradually";
    const Vec3 v = Body().Velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), 5, 0.1);
    EXPECT_GT(v.z, 0) << "still along its old facing";

    // Ninety degrees to the side: the blade turns the limit and no further.
    Bulldozer().SetRotation(engine::Quat::Identity());
    // With the body's rotation reset, the stick asks for a turn of 90 degrees, of which the blade
    // may show only 15.
    Stick({1, 0});
    world.Step();
    EXPECT_NEAR(Yaw(Bucket()), 15, 0.5);
    EXPECT_NEAR(Driver().ClampedBucketAngle(), 15, 0.5);

    // Let go: stopped in the same step, the blade easing back to straight.
    Stick({0, 0});
    world.Step();
    EXPECT_NEAR(Body().Velocity().x, 0, 1e-4);
    EXPECT_NEAR(Body().Velocity().z, 0, 1e-4);
    // One frame after the release the blade must be on its way but not there yet: a jump to 0
    // fails the first check, and a blade that stays put fails the second.
    const float eased = Yaw(Bucket());
    EXPECT_GT(eased, 0);
    EXPECT_LT(eased, 15);
    world.AdvanceGame(3);
    EXPECT_NEAR(Yaw(Bucket()), 0, 0.1);
}

// The stick stays pushed throughout, so the unlock alone must set the bulldozer going. It starts
// at z = -8, and at a speed of 5 one second takes it to about -3, well past the -6 asked for.
TEST_F(DemolitionTest, ALockedBulldozerStandsStill) {
    world.Step();
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::LOCK_MOVEMENT);
    Stick({0, 1});
    world.AdvanceGame(1);
    EXPECT_NEAR(Bulldozer().Position().z, -8, 0.05);
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::UNLOCK_MOVEMENT);
    world.AdvanceGame(1);
    EXPECT_GT(Bulldozer().Position().z, -6);
}

// Stage 0 on a fresh store: the pilot drives the bulldozer through the old house with the stick
// alone, presses the build button, and the stage comes up built with the shared objects back.
class DemolitionLevelTest : public game_tests::LevelSceneTest {};

TEST_F(DemolitionLevelTest, ThePilotDemolishesStageZeroAndTheStageIsBuilt) {
    // The pilot is registered before the scene starts, and from then on the test only steps the
    // world and watches.
    world.Engine().AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
    Start();
    // The first-level map comes first; its play button brings on the demolition.
    for (int frame = 0; frame < 600 && !Shown("/Shared/Bulldozer"); ++frame) world.Step();
    ASSERT_TRUE(Shown(StagePath(0, "DestroyingLevel")));
    const auto* bulldozerCamera = Node("/BulldozerCamera").GetComponent<engine::VirtualCamera>();
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(bulldozerCamera));
    // Checks once per game second, for at most 60 of them, whether the building yard has appeared.
    // If the pilot gets stuck the loop ends and the expectations below fail.
    for (int second = 0; second < 60 && !Shown(StagePath(0, "BuildingLevel")); ++second)
        world.AdvanceGame(1);
    EXPECT_TRUE(game::DataController::IsAdditionalMechanicCompletedOnLevel(0));
    EXPECT_EQ(events.Count("BUILD_BUTTON_CLICKED"), 1);
    EXPECT_GE(events.Count("LAUNCH_DOLLARS"), 1);
    EXPECT_TRUE(Shown(StagePath(0, "BuildingLevel")));
    EXPECT_FALSE(Shown(StagePath(0, "DestroyingLevel")));
    EXPECT_FALSE(Shown("/Shared/Bulldozer"));
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(
        Node("/PlayerCamera").GetComponent<engine::VirtualCamera>()));
    // The shared objects must be back for the building stage, while the bulldozer, shared as well,
    // must be gone.
    for (const char* shared :
         {"/Shared/Player", "/Shared/PartSpawner", "/Shared/SellTrigger", "/Shared/UpgradeShop"})
        EXPECT_TRUE(Shown(shared)) << shared;
}

}  // namespace

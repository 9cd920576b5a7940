/*
 * Plays the blowing up of an old house from the full heap of sticks to the building yard that
 * replaces it, and checks the wires laid between sticks and button. The fixture's moves follow the
 * order the stage needs: collect, plant, press the push button, wait, then tap the build button.
 * Progress lives in the preferences, which outlast a reload of the scene, so several tests start
 * again midway to see what was kept. The wire tests need no stage: they place two bare nodes and
 * compare the wire with geometry worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/haptics/haptics.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/data_controller.h"
#include "game/mechanics/destroying_house_part.h"
#include "game/mechanics/dynamit.h"
#include "game/mechanics/dynamite_wire.h"
#include "game/player/parts_pool_controller.h"
#include "tests/game/mechanics/dynamite_fixture.h"

namespace {

using engine::Vec3;
using game_tests::DynamiteTest;
using game_tests::kSitePath;
using game_tests::kSpots;
using game_tests::kStagePath;

// The state before any move. The house pieces must have gravity off, or they would fall before the
// explosion.
TEST_F(DynamiteTest, TheStageOpensWithItsDynamiteSiteAndAFullHeap) {
    EXPECT_TRUE(Node(std::string(kStagePath) + "/DynamiteLevel").ActiveInHierarchy());
    EXPECT_FALSE(Node(std::string(kStagePath) + "/BuildingLevel").ActiveInHierarchy());
    EXPECT_EQ(Heap().PartsCount(), kSpots) << "one stick per spot";
    EXPECT_FALSE(Button().GetNode().ActiveInHierarchy());
    EXPECT_FALSE(WiresShown(1));
    for (const auto* piece : HousePieces()) {
        EXPECT_FALSE(piece->GetRigidbody()->UseGravity()) << piece->GetNode().Name();
        EXPECT_FALSE(piece->IsDestroyed());
    }
    EXPECT_GE(HousePieces().size(), 6u);
}

// Each row: sticks planted; the button and the wires come only with the last one.
TEST_F(DynamiteTest, TheButtonAndEveryWireAppearTogetherWithTheLastStick) {
    Collect(kSpots);
    ASSERT_EQ(Carried(), kSpots);
    EXPECT_EQ(Heap().PartsCount(), 0);
    for (int planted = 1; planted <= kSpots; ++planted) {
        Plant(planted - 1);
        SCOPED_TRACE(planted);
        EXPECT_TRUE(Spot(planted - 1).HasDynamit());
        EXPECT_EQ(Controller().PlantedDynamits(), planted);
        EXPECT_EQ(Carried(), kSpots - planted);
        // True in the last round only. The same flag is expected of the button and of the wires,
        // so neither may come early or late.
        const bool armed = planted == kSpots;
        EXPECT_EQ(Button().GetNode().ActiveInHierarchy(), armed);
        EXPECT_EQ(WiresShown(kSpots), armed);
        // The check above would also pass with some wires showing, since it asks whether all four
        // are there. This one makes sure that the first spot's wire is still hidden.
        if (!armed) {
            EXPECT_FALSE(WiresShown(1)) << "no wire before the last stick";
        }
    }
    // A planted stick sits on its spot's dynamite position.
    world.Step(30);
    // The 30 frames let the last stick finish its flight. Each stick must also have become a child
    // of its spot, besides lying in the right place.
    for (int i = 0; i < kSpots; ++i) {
        const engine::Node& stick = Spot(i).PlantedDynamit()->GetNode();
        EXPECT_LT(engine::Distance(stick.Position(), Spot(i).DynamitePosition()->Position()),
                  1e-3f);
        EXPECT_EQ(stick.Parent(), &Spot(i).GetNode());
    }
}

// Tries a spot with empty hands first, then twice with two sticks in hand. After the first stick
// the spot's trigger collider is off, so walking in again has no effect and one stick stays with
// the player.
TEST_F(DynamiteTest, ASpotTakesOneStickAndAPlayerWithoutSticksPlantsNothing) {
    Plant(0);
    EXPECT_FALSE(Spot(0).HasDynamit()) << "nothing carried";
    Collect(2);
    ASSERT_EQ(Carried(), 2);
    Plant(0);
    Plant(0);
    EXPECT_EQ(Carried(), 1) << "the spot took one stick only";
    EXPECT_EQ(Controller().PlantedDynamits(), 1);
    EXPECT_FALSE(Site("Spots/Spot1/Trigger").GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(Site("Spots/Spot1/Highlighter").ActiveSelf());
}

TEST_F(DynamiteTest, ThePlayerPlantsItsTopmostStickAndKeepsItsOtherParts) {
    game::PartsPoolController& pool = *game::PartsPoolController::Instance();
    game::Part& plank = *pool.GetPoolObject(game::PartType::Plank);
    plank.GetNode().SetActive(true);
    // The stick is collected before the plank, so the plank lies on top of it. Planting must
    // therefore look for the topmost stick and not simply take the topmost part.
    Collect(1);
    ASSERT_TRUE(Player().CollectOnePart(plank, false, false, false, false));
    Plant(2);
    EXPECT_TRUE(Spot(2).HasDynamit());
    EXPECT_EQ(Carried(), 0);
    ASSERT_EQ(Player().AllParts().size(), 1u);
    EXPECT_EQ(Player().AllParts().front(), &plank);
}

TEST_F(DynamiteTest, OnlyThePlayerPressesTheButtonAndOnlyOnce) {
    // The push button is hidden until the last stick is planted, so it can be tested only once
    // everything is armed.
    Arm();
    // A box rolled onto the button is not the player.
    engine::Node& box = *world.Scene().CreateNode("Box");
    // Without gravity the box stays where it is put, overlapping the button for all 30 frames.
    box.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    box.AddComponent<engine::BoxCollider>();
    box.SetPosition(Button().GetNode().Position() + Vec3{0, 0.5f, 0});
    world.Step(30);
    EXPECT_FALSE(Button().IsPressed());
    EXPECT_FALSE(Controller().IsExploded());
    // The box is removed so that the press counted below can come only from the player.
    world.Scene().Destroy(box);

    int pressed = 0;
    // The fixture hands the button out as const, and adding a listener changes it, hence the cast.
    const_cast<game::DynamiteMechanicButton&>(Button()).OnButtonPressedAction.Add(
        [&pressed] { ++pressed; });
    PressPushButton();
    PressPushButton();
    EXPECT_TRUE(Button().IsPressed());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Site("PushButton/PushMe").ActiveSelf());
    EXPECT_NEAR(Site("PushButton/Top").LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(DynamiteTest, TheExplosionThrowsTheHouseSavesTheMechanicAtOnceAndOffersBuildingLater) {
    Arm();
    // The helper returns -1 for a key that was never stored, so this shows that arming the site
    // saves nothing.
    ASSERT_EQ(Pref("additionalMechanic_0"), -1);
    // Taken as a baseline, because earlier moves may have asked for the same haptic. The explosion
    // must add exactly one request.
    const std::size_t bumps =
        engine::Haptics::Current().Requests(engine::HapticPreset::MediumImpact);
    PressPushButton();
    ASSERT_TRUE(Controller().IsExploded());
    EXPECT_EQ(Pref("additionalMechanic_0"), 1) << "stored at the explosion itself";
    EXPECT_EQ(engine::Haptics::Current().Requests(engine::HapticPreset::MediumImpact), bumps + 1);
    EXPECT_TRUE(
        Node("HUD/Audio/Sounds/Explosion").GetComponent<engine::AudioSource>()->IsPlaying());

    // Each stick has to play its own effect and hide its mesh.
    for (int i = 0; i < kSpots; ++i) {
        const game::Dynamit& stick = *Spot(i).PlantedDynamit();
        EXPECT_TRUE(stick.ExploseVFX()->IsAlive()) << i;
        EXPECT_FALSE(stick.meshRenderer()->Enabled()) << i;
    }
    EXPECT_FALSE(WiresShown(1));
    world.Step(5);
    // A thrown piece obeys gravity and moves upwards, yet does not count as destroyed. That flag
    // belongs to pieces knocked down, and the explosion must leave it alone.
    for (const auto* piece : HousePieces()) {
        const engine::Rigidbody& body = *piece->GetRigidbody();
        EXPECT_TRUE(body.UseGravity()) << piece->GetNode().Name();
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_GT(body.Velocity().y, 1.0f) << piece->GetNode().Name() << " thrown up";
        EXPECT_FALSE(piece->IsDestroyed()) << "thrown, not knocked down";
    }

    engine::Node& buttonCanvas = Site("ButtonCanvas");
    // The two waits add up to 3.2 s on top of the frames already stepped, so the second one is
    // sure to pass the 3 s mark.
    world.AdvanceGame(2.5);
    EXPECT_FALSE(buttonCanvas.ActiveSelf()) << "not before 3 s";
    world.AdvanceGame(0.7);
    EXPECT_TRUE(buttonCanvas.ActiveSelf());
    EXPECT_TRUE(Site("PlaceholderCanvas").ActiveSelf());
    EXPECT_FALSE(Button().GetNode().ActiveSelf());
    EXPECT_FALSE(Heap().GetNode().ActiveSelf());

    // The pieces land in the yard, sink through the ground and are switched off.
    world.AdvanceGame(8);
    // A piece can be switched off for two reasons: it sank through the ground, or it fell past the
    // lost height outside the yard. Ending above that height shows that it was the first.
    for (const auto* piece : HousePieces()) {
        const engine::Node& node = piece->GetNode();
        EXPECT_FALSE(node.ActiveSelf()) << node.Name() << " still there at " << node.Position().y;
        EXPECT_GT(node.Position().y, game::DestroyingHousePart::kLostHeight)
            << node.Name() << " was thrown off the yard";
    }
}

// The last stick is handed to its spot by direct calls and no frame is stepped afterwards, so it
// is still on its way when the button goes off.
TEST_F(DynamiteTest, PressingTheButtonWhileAStickStillFliesSetsOffEveryStick) {
    Collect(kSpots);
    for (int i = 0; i + 1 < kSpots; ++i) Plant(i);
    // Taking the part by its type is what makes the cast to a stick valid. The player gives it up
    // here, and the spot takes it over.
    Spot(kSpots - 1)
        .TakeDynamit(static_cast<game::Dynamit&>(*Player().TakeTopPart(game::PartType::Dynamit)));
    // Calls the handler directly, since walking onto the button would take frames in which the
    // stick could land.
    const_cast<game::DynamiteMechanicButton&>(Button()).OnButtonPressed();
    for (int i = 0; i < kSpots; ++i)
        EXPECT_FALSE(Spot(i).PlantedDynamit()->meshRenderer()->Enabled()) << i;
    EXPECT_TRUE(Controller().IsExploded());
}

TEST_F(DynamiteTest, TheBuildButtonLoadsTheBuildingVariantOnceAndGivesTheSticksBack) {
    Arm();
    PressPushButton();
    // Waits past the 3 s after which the build button is offered.
    world.AdvanceGame(3.2);
    engine::UiSystem& ui = *engine::UiSystem::Find();
    const std::string build = std::string(kSitePath) + "/ButtonCanvas/BuildButton";
    ASSERT_TRUE(ui.PressButton(build));
    // Announced before the second tap, so that the error it causes is expected. One load event in
    // total then shows that this tap did nothing.
    world.ExpectError("cannot press");  // a second tap reaches a hidden button
    ui.PressButton(build);
    world.Step();
    EXPECT_EQ(events.Count("LOAD_CURRENT_LEVEL"), 1);
    EXPECT_TRUE(Node(std::string(kStagePath) + "/BuildingLevel").ActiveInHierarchy());
    EXPECT_FALSE(Node(std::string(kStagePath) + "/DynamiteLevel").ActiveInHierarchy());
    // The spots must have let go of their sticks by now, even though their part of the stage is
    // hidden.
    for (int i = 0; i < kSpots; ++i) EXPECT_FALSE(Spot(i).HasDynamit());
    // The pool lends the sticks out again, drawn.
    game::Part* stick =
        game::PartsPoolController::Instance()->GetPoolObject(game::PartType::Dynamit);
    ASSERT_NE(stick, nullptr);
    // The explosion switched the stick's mesh off. It has to be on again when the pool lends the
    // stick out, or the next player would carry something invisible.
    EXPECT_TRUE(static_cast<game::Dynamit*>(stick)->meshRenderer()->Enabled());
}

// Reloads the scene twice: with two sticks planted, which must lose that progress, and just after
// the explosion, which must keep it.
TEST_F(DynamiteTest, ARestartMidwayStartsTheDemolitionAgainAndOneAfterItBuildsTheStage) {
    Collect(kSpots);
    Plant(0);
    Plant(1);
    Start();
    EXPECT_TRUE(Node(std::string(kStagePath) + "/DynamiteLevel").ActiveInHierarchy());
    EXPECT_EQ(Controller().PlantedDynamits(), 0);
    EXPECT_EQ(Heap().PartsCount(), kSpots);
    EXPECT_EQ(Carried(), 0);

    Arm();
    PressPushButton();
    // Read after the explosion and before the reload, so the comparison below covers the restart
    // itself.
    const int money = game::DataController::Currency();
    Start();  // within the 3 s, before the build button
    EXPECT_TRUE(Node(std::string(kStagePath) + "/BuildingLevel").ActiveInHierarchy());
    EXPECT_FALSE(Node(std::string(kStagePath) + "/DynamiteLevel").ActiveInHierarchy());
    EXPECT_EQ(game::DataController::Currency(), money) << "nothing is paid for the demolition";
    EXPECT_EQ(Pref("additionalMechanic_0"), 1);
}

TEST_F(DynamiteTest, FirstTimeArrowsGuideFromTheHeapToTheSpotsUntilTheHeapIsEmpty) {
    engine::Node& heapArrow = Site("HeapArrow");
    // Spots are counted from 0 in the code but named from 1 in the scene, so index 0 finds Spot1.
    auto spotArrow = [&](int i) -> engine::Node& {
        return Site("Spots/Spot" + std::to_string(i + 1) + "/Arrow");
    };
    EXPECT_TRUE(heapArrow.ActiveSelf());
    EXPECT_FALSE(spotArrow(0).ActiveSelf());
    // The height at rest is noted first. Half a second later the arrow must be more than 0.2 above
    // it.
    const float restY = heapArrow.LocalPosition().y;
    world.AdvanceGame(0.5);
    EXPECT_GT(heapArrow.LocalPosition().y, restY + 0.2f) << "it bobs";

    // The first stick in hand brings out the arrows at all four spots. The heap's arrow stays, as
    // there are sticks left to fetch.
    Collect(1);
    for (int i = 0; i < kSpots; ++i) EXPECT_TRUE(spotArrow(i).ActiveSelf()) << i;
    EXPECT_TRUE(heapArrow.ActiveSelf());
    EXPECT_EQ(Pref("dynamiteTutorial"), -1);
    Plant(0);
    EXPECT_FALSE(spotArrow(0).ActiveSelf()) << "planted";
    // The player has planted its only stick and three are left in the heap, so four can never be
    // reached. Collecting ends because the heap is empty, and that is also what ends the tutorial.
    Collect(kSpots);
    EXPECT_FALSE(heapArrow.ActiveSelf());
    EXPECT_EQ(Pref("dynamiteTutorial"), 1);

    // Once learnt, no arrows at all.
    Start();
    EXPECT_FALSE(Site("HeapArrow").ActiveSelf());
    Collect(1);
    for (int i = 0; i < kSpots; ++i) EXPECT_FALSE(spotArrow(i).ActiveSelf()) << i;
}

// The wire from a stick to the button: a vertical piece down to the ground and a horizontal one
// along the ground, each scaled to half its span (their meshes are 2 units long).
class DynamiteWireTest : public ::testing::TestWithParam<std::pair<Vec3, Vec3>> {};

// The wire starts inactive, and setting it up must also show it. In the third layout the ground
// points are (-5, 0, 0) and (5, 0, 0), so the span is 10: the horizontal piece is centred on the
// origin with a length scale of 5. The stick is 1 high, so the vertical piece has its centre at
// (5, 0.5, 0) and a scale of 0.5.
TEST_P(DynamiteWireTest, LiesFromTheStickDownAndAlongTheGroundToTheButton) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Button"}, {"name": "Stick"},
        {"name": "Wire", "active": false,
         "components": [{"type": "DynamiteWire", "_horizontalWire": "Wire/H",
                         "_verticalWire": "Wire/V", "_wireWidth": 0.1}],
         "children": [{"name": "H"}, {"name": "V"}]}]})");
    const auto [button, stick] = GetParam();
    engine::Scene& scene = world.Scene();
    scene.Find("Button")->SetPosition(button);
    scene.Find("Stick")->SetPosition(stick);
    scene.Find("Wire")->GetComponent<game::DynamiteWire>()->SetUp(*scene.Find("Button"),
                                                                  *scene.Find("Stick"));
    EXPECT_TRUE(scene.Find("Wire")->ActiveSelf());

    // Both ends are projected onto y = 0, so the height of the button has no influence on the
    // horizontal piece.
    const Vec3 buttonGround{button.x, 0, button.z}, stickGround{stick.x, 0, stick.z};
    const engine::Node& h = *scene.Find("Wire/H");
    const float span = engine::Distance(buttonGround, stickGround);
    EXPECT_LT(engine::Distance(h.Position(), (buttonGround + stickGround) * 0.5f), 1e-4f);
    EXPECT_LT(engine::Distance(h.LocalScale(), Vec3{0.1f, span * 0.5f, 0.1f}), 1e-4f);
    // In the last layout both ends share one ground point. The span is 0 there, and dividing by it
    // would give no direction to compare with.
    if (span > 0) {
        // Its length axis lies along the span, whichever way round.
        const Vec3 axis = h.Up();
        const Vec3 along = (buttonGround - stickGround) * (1.0f / span);
        // A dot product of 1 or -1 means that the two directions are parallel. The sign is dropped
        // because a wire looks the same from either end.
        EXPECT_NEAR(std::fabs(engine::Dot(axis, along)), 1.0f, 1e-4f);
    }
    for (float v : {h.Rotation().x, h.Rotation().y, h.Rotation().z, h.Rotation().w})
        EXPECT_FALSE(std::isnan(v)) << "a button straight above leaves no direction";

    const engine::Node& v = *scene.Find("Wire/V");
    EXPECT_LT(engine::Distance(v.Position(), (stick + stickGround) * 0.5f), 1e-4f);
    EXPECT_NEAR(v.LocalScale().y, std::fabs(stick.y) * 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DynamiteWireTest,
    ::testing::Values(std::pair{Vec3{0, 0, -7.5f}, Vec3{-2, 0.45f, -2.6f}},  // button nearer
                      std::pair{Vec3{0, 0, 4}, Vec3{3, 0.5f, -1}},           // button further
                      std::pair{Vec3{-5, 0, 0}, Vec3{5, 1, 0}},              // side by side
                      std::pair{Vec3{1, 3, 1}, Vec3{1, 0.5f, 1}}));          // straight above

// In the second case the dot product is -1 and the lengths are the square root of 2 and 1, so the
// cosine is about -0.707 and the angle 135 degrees. The third case shows that length does not
// matter. A zero vector has no direction, and the answer must then be exactly 0.
TEST(DynamiteWireAngle, IsTheUnsignedAngleInDegreesAndZeroWithoutALength) {
    using game::DynamiteWire;
    EXPECT_NEAR(DynamiteWire::AngleBetweenVector3({1, 0, 0}, {0, 0, -1}), 90.0f, 1e-3f);
    EXPECT_NEAR(DynamiteWire::AngleBetweenVector3({-1, 0, -1}, {1, 0, 0}), 135.0f, 1e-3f);
    EXPECT_NEAR(DynamiteWire::AngleBetweenVector3({2, 0, 0}, {1, 0, 0}), 0.0f, 1e-3f);
    EXPECT_EQ(DynamiteWire::AngleBetweenVector3({0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST_F(DynamiteTest, APieceThrownClearOfTheYardIsSwitchedOffAsItFalls) {
    game::DestroyingHousePart& chimney =
        *Site("House/Chimney").GetComponent<game::DestroyingHousePart>();
    // Moves the chimney 200 units along x, away from the yard, and sets the blast off straight
    // below it. It goes up and comes down where there is no yard to land on.
    chimney.GetNode().SetPosition({200, 5, 0});
    world.Step();
    chimney.Blow(game::DynamiteMechanicController::kExplosionForce, {200, 0, 0}, 10, 75);
    EXPECT_TRUE(chimney.IsThrown());
    world.AdvanceGame(4);
    EXPECT_FALSE(chimney.GetNode().ActiveSelf()) << "at " << chimney.GetNode().Position().y;
    // Being switched off out there must not mark the piece as knocked down.
    EXPECT_FALSE(chimney.IsDestroyed());
}

}  // namespace

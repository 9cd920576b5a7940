/*
 * Checks how a spawner sends planks along its belt onto a pile, and when it pauses and resumes.
 * Each test builds a small world from a SpawnerSetup, moves the clock, and compares the parts on
 * the belt, the parts on the pile and the saved count. The waits are chosen from the setup: a part
 * is spawned at once, further ones follow every spawningTime, and each travels for 95% of
 * movingTime. Carriers entering the pile's trigger take parts, which wakes a spawner that had
 * stopped at its maximum.
 */
#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"
#include "engine/storage/storage.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/production/conveer_moving_part.h"
#include "tests/game/production/production_fixture.h"

namespace {

using engine::Vec3;
using production_test::ProductionWorld;
using production_test::SpawnerSetup;

constexpr float kPlankHeight = 0.1f;
constexpr float kPlankWidth = 0.26f;

// Where the n-th slot (0-based) of a pile of 3 per row, 1 row per layer lies, local to the pile.
Vec3 PileSlot(int layer, int slot) {
    // Layer 1, slot 0 gives y = 0.05 + 0.1 = 0.15 and z = 0.13; layer 0, slot 2 gives y = 0.05 and
    // z = 0.52 + 0.13 = 0.65.
    return {0, 0.05f + kPlankHeight * static_cast<float>(layer),
            kPlankWidth * static_cast<float>(slot) + kPlankWidth * 0.5f};
}

// The pile must not be empty, as the result of Peek is dereferenced; callers assert the count
// first.
Vec3 LocalOfTop(game::CollectTrigger& pile) {
    return pile.Peek()->GetNode().LocalPosition();
}

TEST(PartSpawner, RestoresTheSavedPileAtOnceThenFillsUpToTheMaximumAndWaits) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 0.5f, .movingTime = 1.0f, .maxCount = 10});
    game::DataController::SaveSpawnParts(0, 7);  // read when the spawner starts
    w.world.Step();
    EXPECT_EQ(w.Pile().PartsCount(), 7) << "restored without waiting for the belt";
    EXPECT_EQ(w.Spawner().PartsOnBelt(), 1);
    EXPECT_TRUE(w.Spawner().IsSpawning());

    w.world.AdvanceGame(4.0);
    // Parts on the belt count towards the maximum: 7 restored and 3 spawned at about 0, 0.5 and 1
    // s make 10, so none is sent that the pile has no room for.
    EXPECT_EQ(w.Spawner().PartsOnPile() + w.Spawner().PartsOnBelt(), 10);
    EXPECT_FALSE(w.Spawner().IsSpawning());
    w.world.AdvanceGame(3.0);
    EXPECT_EQ(w.Pile().PartsCount(), 10);
    EXPECT_EQ(game::DataController::GetSpawnParts(0), 10);
    // Reads the stored key directly as well; the default of -1 keeps a missing key from passing
    // for a count.
    EXPECT_EQ(engine::Storage::Prefs().GetInt("spawnParts0_0", -1), 10);

    // One taken: spawning resumes and the pile fills up again.
    w.Enter("Player");
    // Long enough on the pile for one part; the next test stays 0.25 s and gets two.
    w.world.AdvanceReal(0.15);
    w.Leave("Player");
    EXPECT_EQ(w.Carrier("Player").Count(), 1);
    EXPECT_TRUE(w.Spawner().IsSpawning());
    EXPECT_EQ(game::DataController::GetSpawnParts(0), 9);
    w.world.AdvanceGame(2.0);
    EXPECT_EQ(w.Pile().PartsCount(), 10);
    EXPECT_FALSE(w.Spawner().IsSpawning());
}

TEST(PartSpawner, PileSlotsFillLayersAndStepBackWhenPartsAreTaken) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 0.25f, .movingTime = 1.0f, .maxCount = 4});
    // The fourth part leaves at about 0.75 s and needs 0.95 s of belt, so all four have landed
    // well before 2.5 s.
    w.world.AdvanceGame(2.5);
    ASSERT_EQ(w.Pile().PartsCount(), 4);
    EXPECT_TRUE(engine::NearlyEqual(LocalOfTop(w.Pile()), PileSlot(1, 0)))
        << "the fourth part starts a new layer one part height higher";

    // Take the fourth, then the third: the next part lands in the third slot of layer one.
    w.Enter("Player");
    w.world.AdvanceReal(0.25);
    w.Leave("Player");
    ASSERT_EQ(w.Carrier("Player").Count(), 2);
    EXPECT_EQ(w.Pile().PartsCount(), 2);
    // The first take woke the spawner; a fire keeps it to that one part, which still lands.
    w.Spawner().StartFireMechanic();
    w.world.AdvanceGame(1.0);
    ASSERT_EQ(w.Pile().PartsCount(), 3);
    EXPECT_TRUE(engine::NearlyEqual(LocalOfTop(w.Pile()), PileSlot(0, 2)));
}

TEST(PartSpawner, PartsTravelTheBeltInNinetyFivePercentOfTheMovingTime) {
    // With 10 s between spawns only one part is under way during the test.
    ProductionWorld w(SpawnerSetup{.spawningTime = 10, .movingTime = 1.0f});
    w.world.Step();
    ASSERT_EQ(w.Spawner().PartsOnBelt(), 1);
    w.world.AdvanceGame(0.5);
    const engine::Node& pile = *w.Node("Spawner/Pile");
    // A travelling part is already a child of the pile node, and the newest child is the last one.
    const engine::Node& travelling = *pile.Child(pile.ChildCount() - 1);
    // Uses the clock rather than 0.5 so that time added by the first step counts. At 0.5 s the
    // fraction is about 0.526, which puts the part at z = -1.9 on its way from -4 to 0.
    const float fraction = static_cast<float>(engine::Time::GameTime()) / 0.95f;
    EXPECT_TRUE(
        engine::NearlyEqual(travelling.Position(), Vec3{10, 0.5f, -4 + 4 * fraction}, 0.02f))
        << "a straight line at an even speed";
    EXPECT_EQ(w.Pile().PartsCount(), 0);
    w.world.AdvanceGame(0.45);
    EXPECT_EQ(w.Pile().PartsCount(), 1);
    EXPECT_EQ(w.Spawner().PartsOnBelt(), 0);
}

TEST(PartSpawner, AnUpgradeDuringTheTravelShortensTheRestOfTheWayInProportion) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 10, .movingTime = 1.1f});
    w.world.Step();
    // Half the way at the old speed (0.5225 s), then the rest at 1 / 1.1 of the time.
    w.world.AdvanceGame(1.1 * 0.95 * 0.5);
    w.Spawner().Upgrade();
    EXPECT_NEAR(w.Spawner().MovingTime(), 1.0f, 1e-5);
    EXPECT_NEAR(w.Spawner().SpawningTime(), 10.0f / 1.1f, 1e-4);
    // The remaining half takes 0.475 s at the new speed, so the checks at 0.445 and 0.495 s lie on
    // either side of the landing. At the old speed it would take 0.5225 s and miss the second
    // check.
    w.world.AdvanceGame(0.95 * 0.5 - 0.03);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
    w.world.AdvanceGame(0.05);
    EXPECT_EQ(w.Pile().PartsCount(), 1);
}

TEST(PartSpawner, AFireStopsNewPartsAndTheBeltButPartsOnTheBeltStillLand) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 0.5f, .movingTime = 1.0f});
    auto& belt = *w.Node("Spawner/Belt")->GetComponent<game::ConveerMovingPart>();
    // Parts leave at 0 and 0.5 s, and the first lands only at about 0.95 s, so both are on the
    // belt.
    w.world.AdvanceGame(0.6);
    ASSERT_EQ(w.Spawner().PartsOnBelt(), 2);
    EXPECT_TRUE(belt.IsMoving());

    w.Spawner().StartFireMechanic();
    EXPECT_TRUE(w.Spawner().IsOnFire());
    EXPECT_FALSE(w.Spawner().IsSpawning());
    EXPECT_FALSE(belt.IsMoving());
    w.world.AdvanceGame(3.0);
    EXPECT_EQ(w.Pile().PartsCount(), 2) << "the two travelling parts landed, no new ones came";
    EXPECT_EQ(w.Spawner().PartsOnBelt(), 0);

    w.Spawner().EndFireMechanic();
    EXPECT_TRUE(w.Spawner().IsSpawning());
    EXPECT_TRUE(belt.IsMoving());
    // The part spawned when the fire ends lands after 0.95 s; the one that follows 0.5 s later is
    // still travelling, so the pile gains just one.
    w.world.AdvanceGame(1.0);
    EXPECT_EQ(w.Pile().PartsCount(), 3);
}

TEST(PartSpawner, TheBeltScrollsOneTextureWidthPerCycle) {
    ProductionWorld w;
    auto& material = w.Node("Spawner/Belt")->GetComponent<engine::MeshRenderer>()->GetMaterial();
    w.world.AdvanceGame(0.5);
    // The belt's _time in the scene is 2 s, so 0.5 s scrolls a quarter of the width.
    EXPECT_NEAR(material.GetTextureOffset(engine::material_props::kBaseMap).x, -0.25f, 0.02f);
    w.Spawner().Upgrade(1.0f);  // twice as fast: a 1 s cycle
    w.world.AdvanceGame(0.5);
    // A further half cycle is added to the earlier quarter; starting again from zero would give
    // -0.5.
    EXPECT_NEAR(material.GetTextureOffset(engine::material_props::kBaseMap).x, -0.75f, 0.03f)
        << "the new cycle starts from where the belt stood";
}

TEST(PartSpawner, ClearingReturnsBeltAndPileToThePoolAndSpawningStartsOver) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 0.25f, .movingTime = 1.0f, .maxCount = 6});
    w.world.AdvanceGame(3.0);
    ASSERT_EQ(w.Pile().PartsCount(), 6);
    const int idleBefore = w.Idle();

    engine::EventBus::Instance().Broadcast(game::MessagesKeys::CLEAR_COLLECTED_PARTS);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
    EXPECT_EQ(w.Spawner().PartsOnPile(), 0);
    EXPECT_EQ(w.Idle(), idleBefore + 6 - 1) << "all six back; one taken out at once for the belt";
    EXPECT_EQ(game::DataController::GetSpawnParts(0), 0);
    EXPECT_TRUE(w.Spawner().IsSpawning()) << "an empty pile would never wake the spawner";

    w.world.AdvanceGame(1.1);  // along the belt, then the drop onto the pile
    ASSERT_EQ(w.Pile().PartsCount(), 1);
    // Six parts had filled two layers, so a slot count that was not reset would place this part in
    // a third layer.
    EXPECT_TRUE(engine::NearlyEqual(LocalOfTop(w.Pile()), PileSlot(0, 0)));
}

TEST(PartSpawner, DisablingReturnsTheBeltsPartsAndEnablingResumes) {
    ProductionWorld w(SpawnerSetup{.spawningTime = 0.3f, .movingTime = 1.0f});
    // Parts leave at 0, 0.3 and 0.6 s, and none has had the 0.95 s it needs to land.
    w.world.AdvanceGame(0.7);
    ASSERT_EQ(w.Spawner().PartsOnBelt(), 3);
    w.Node("Spawner")->SetActive(false);
    EXPECT_EQ(w.Spawner().PartsOnBelt(), 0);
    EXPECT_FALSE(w.Spawner().IsSpawning());
    w.world.AdvanceGame(2.0);
    EXPECT_EQ(w.Pile().PartsCount(), 0);
    w.Node("Spawner")->SetActive(true);
    EXPECT_TRUE(w.Spawner().IsSpawning());
    w.world.AdvanceGame(1.0);
    EXPECT_EQ(w.Pile().PartsCount(), 1);
}

}  // namespace

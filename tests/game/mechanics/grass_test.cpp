// The grass's CPU side: buffer sizes of the shell grass, the instancer's batches, and that runs
// without a renderer build nothing.

#include <gtest/gtest.h>

#include "engine/render/grass.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "game/mechanics/grass_instancer.h"
#include "game/mechanics/procedural_grass_renderer.h"
#include "tests/support/test_world.h"

namespace {

// Checks the grass on the processor side, without looking at a drawn picture. Two tests hand a
// mesh to the shell renderer's SetUp and read back its buffer capacity, settings and bounds, and a
// third calls the instancer's batching directly. The last two load a small scene, step it and look
// in GrassRegistry, the shared place where grass appears while it is enabled. Those two also
// change the static headless flag, so they remember its old value and put it back for the tests
// that follow.
class GrassTest : public ::testing::Test {
protected:
    engine::Node& Add(const std::string& name) { return *world.Scene().CreateNode(name); }
    testing_support::TestWorld world;
};

TEST_F(GrassTest, TheAppendBufferHoldsEveryLayerOfEveryTriangle) {
    // 20 × 10 cells: 400 triangles, 1,200 indices.
    const engine::Mesh ground = game::MakeGrassGround(10, 20);
    // The second argument counts cells along one side, and a cell is two triangles of three
    // indices: 20 × 20 × 2 × 3 = 2,400.
    ASSERT_EQ(ground.indices.size(), 2u * 20 * 20 * 3);
    const engine::Mesh small = game::MakeGrassGround(10, 10);
    auto* grass = Add("Grass").AddComponent<game::ProceduralGrassRenderer>();
    grass->grassSettings.maxLayers = 16;
    grass->SetUp(small);
    EXPECT_EQ(grass->Shells().TriangleCount(), 200u);
    // Capacity is triangles times layers: 10 × 10 × 2 = 200 triangles, times 16 layers, makes
    // 3,200.
    EXPECT_EQ(grass->Shells().DrawCapacity(), 3200u);
    engine::Mesh mesh = small;
    // Padding with index 0 adds triangles without area, which is enough because capacity follows
    // the index count: 1,200 / 3 × 16 = 6,400. Calling SetUp again on the same component has to
    // replace the earlier size.
    mesh.indices.resize(1200, 0);
    grass->SetUp(mesh);
    EXPECT_EQ(grass->Shells().DrawCapacity(), 6400u);
    EXPECT_EQ(grass->Shells().DrawCapacity() * engine::ShellGrass::kDrawStride, 6400u * 104);
    EXPECT_TRUE(grass->initialized);
}

TEST_F(GrassTest, SettingsReachTheShadersAsTheyShould) {
    auto* grass = Add("Grass").AddComponent<game::ProceduralGrassRenderer>();
    // A negative factor has to arrive as 0, not as it was set.
    grass->grassSettings.lodFactor = -1;
    grass->grassSettings.grassHeight = 0.5f;
    grass->SetUp(game::MakeGrassGround(10, 2));
    EXPECT_EQ(grass->Shells().LodFactor(), 0.0f);
    // The bounds grow by the height along every axis.
    EXPECT_FLOAT_EQ(grass->LocalBounds().min.x, -5.5f);
    // The ground is flat at y = 0, so a height of 0.5 widens it to -0.5 and 0.5, just as the side
    // at -5 moves to -5.5.
    EXPECT_FLOAT_EQ(grass->LocalBounds().max.y, 0.5f);
    EXPECT_FLOAT_EQ(grass->LocalBounds().min.y, -0.5f);
    // The structure filled here and the stride given for the buffer must agree, or vertices would
    // be read from the wrong offsets.
    EXPECT_EQ(sizeof(engine::GrassSourceVertex), engine::ShellGrass::kSourceVertStride);
}

TEST_F(GrassTest, TheInstancerBatchesAtAThousand) {
    struct Case {
        int x, y;
        std::vector<std::size_t> sizes;
    };
    // 1,600 instances split into 1,000 and 600. Exactly 1,000 must not leave an empty second
    // batch, and a zero count gives no batch at all yet still counts as generated.
    for (const Case& c :
         {Case{40, 40, {1000, 600}}, Case{10, 100, {1000}}, Case{3, 2, {6}}, Case{0, 5, {}}}) {
        SCOPED_TRACE(std::to_string(c.x) + " x " + std::to_string(c.y));
        auto* instancer = Add("Tufts").AddComponent<game::GrassInstancer>();
        instancer->instancesX = c.x;
        instancer->instancesY = c.y;
        instancer->xScale = 0.5f;
        instancer->yScale = 2;
        instancer->GenerateBatches();
        std::vector<std::size_t> sizes;
        for (const game::Batch& batch : instancer->Batches()) {
            // Matrices and objects run in parallel, one of each per instance.
            EXPECT_EQ(batch.matrices.size(), batch.objects.size());
            sizes.push_back(batch.objects.size());
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_TRUE(instancer->IsGenerated());
        // With three to a row, index 2 is column 2 at 2 × 0.5 = 1 along x, and index 3 is row 1 at
        // 1 × 2 = 2 along z.
        if (c.x == 3) {
            // Rows outer: the fourth instance starts the second row.
            EXPECT_EQ(instancer->Batches()[0].objects[3].pos, (engine::Vec3{0, 0, 2}));
            EXPECT_EQ(instancer->Batches()[0].objects[2].pos, (engine::Vec3{1, 0, 0}));
        }
        instancer->ClearBatches();
        EXPECT_TRUE(instancer->Batches().empty());
        EXPECT_FALSE(instancer->IsGenerated());
    }
}

TEST_F(GrassTest, HeadlessRunsDrawNoGrass) {
    const bool was = engine::Application::IsHeadless();
    engine::Application::SetHeadless(true);
    world.LoadText(R"({"name": "yard", "nodes": [
        {"name": "Lawn", "components": [{"type": "ProceduralGrassRenderer"}]},
        {"name": "Tufts", "components": [{"type": "GrassInstancer", "instancesX": 40}]}]})");
    world.Step(2);
    EXPECT_TRUE(engine::GrassRegistry::Shells().empty());
    EXPECT_TRUE(engine::GrassRegistry::Sets().empty());
    // The instancer must skip the batching itself, not merely stay out of the registry.
    EXPECT_FALSE(world.Scene().Find("Tufts")->GetComponent<game::GrassInstancer>()->IsGenerated());
    engine::Application::SetHeadless(was);
}

TEST_F(GrassTest, GrassIsDrawnExactlyWhileEnabled) {
    const bool was = engine::Application::IsHeadless();
    engine::Application::SetHeadless(false);
    world.LoadText(R"({"name": "yard", "nodes": [
        {"name": "Lawn", "components": [{"type": "ProceduralGrassRenderer"}]},
        {"name": "Tufts", "components": [{"type": "GrassInstancer", "instancesX": 40, "instancesY": 40}]}]})");
    world.Step(2);
    EXPECT_EQ(engine::GrassRegistry::Shells().size(), 1u);
    ASSERT_EQ(engine::GrassRegistry::Sets().size(), 1u);
    // The registry holds one set per instancer, and the 1,600 tufts are two batches inside it.
    EXPECT_EQ(engine::GrassRegistry::Sets()[0]->batches.size(), 2u);
    world.Scene().Find("Lawn")->SetActive(false);
    world.Scene().Find("Tufts")->SetActive(false);
    // No step comes between, so switching a node off must take its grass out at once, and
    // switching it on must put it back at once.
    EXPECT_TRUE(engine::GrassRegistry::Shells().empty());
    EXPECT_TRUE(engine::GrassRegistry::Sets().empty());
    world.Scene().Find("Tufts")->SetActive(true);
    EXPECT_EQ(engine::GrassRegistry::Sets().size(), 1u);
    engine::Application::SetHeadless(was);
}

}  // namespace

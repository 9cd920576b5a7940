/*
 * Builds render lists from small JSON scenes and checks the batches and instances that come out,
 * without drawing anything. A list is filled between Begin, which takes the camera pose, and
 * Finish; scenes, billboards and particles are added in between. Each batch names a mesh, a
 * texture and flags, and points with first and count into the shared Instances array, so the tests
 * go through the batch to reach an instance's matrix and colour.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_world.h"

namespace {

using engine::Primitive;
using engine::Vec3;

class RenderListTest : public ::testing::Test {
protected:
    // Seen from the origin, looking along +z.
    const engine::RenderList& Build() {
        // Steps the world first, so changes a test made after loading are in place before the
        // scene is collected.
        world.Step();
        engine::Scene* scenes[] = {&world.Scene()};
        list.Begin({{0, 0, 0}, engine::Quat::Identity()});
        list.AddScenes(scenes);
        list.Finish();
        return list;
    }
    // The path must name an existing node with a MeshRenderer, as neither lookup is checked.
    engine::MeshRenderer& Renderer(const char* path) {
        return *world.Scene().Find(path)->GetComponent<engine::MeshRenderer>();
    }

    testing_support::TestWorld world;
    engine::RenderList list;
};

// Returns the JSON for one node on the z axis. With the camera at the origin looking along +z, z
// is also its depth. The default material is opaque white without a texture.
std::string Object(const std::string& name, const std::string& mesh, float z,
                   const std::string& materials = R"([{"color": "#FFFFFF"}])") {
    return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "MeshRenderer", "_mesh": ")" + mesh +
           R"(", "_materials": )" + materials + "}]}";
}

// The matrix is stored column by column, so column 2 is elements 8, 9 and 10. For a model matrix
// the column's direction is where that local axis points, and its length is the scale along it.
Vec3 Column(const engine::Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

TEST_F(RenderListTest, ObjectsSharingAMeshAndTextureShareOneBatch) {
    world.LoadText(
        R"({"name": "t", "nodes": [)" + Object("A", "Box", 5, R"([{"color": "#FF0000"}])") + "," +
        Object("S", "Sphere", 6) + "," + Object("B", "Box", 7, R"([{"color": "#00FF00"}])") + "," +
        Object("C", "Box", 8, R"([{"color": "#0000FF", "texture": "bricks"}])") + "]}");
    const engine::RenderList& frame = Build();
    ASSERT_EQ(frame.Opaque().size(), 3u) << "plain boxes, textured boxes, spheres";
    EXPECT_TRUE(frame.Transparent().empty());
    std::size_t plainBoxes = 0;
    for (const engine::DrawBatch& batch : frame.Opaque())
        if (batch.mesh == Primitive::Box && !batch.texture) {
            plainBoxes = batch.count;
            // Each instance keeps its own colour.
            EXPECT_EQ(frame.Instances()[batch.first].color, engine::Color(1, 0, 0, 1));
            EXPECT_EQ(frame.Instances()[batch.first + 1].color, engine::Color(0, 1, 0, 1));
        }
    // Also fails when no plain box batch was found, since the count then stays 0 and the colour
    // checks never ran.
    EXPECT_EQ(plainBoxes, 2u);
}

TEST_F(RenderListTest, TransparentObjectsComeAfterOpaqueOnesFarthestFirst) {
    const std::string glass = R"([{"color": [1, 1, 1, 0.5]}])";
    world.LoadText(R"({"name": "t", "nodes": [)" + Object("Near", "Box", 5, glass) + "," +
                   Object("Far", "Box", 15, glass) + "," + Object("Mid", "Sphere", 10, glass) +
                   "," + Object("Solid", "Box", 3) + "]}");
    const engine::RenderList& frame = Build();
    ASSERT_EQ(frame.Opaque().size(), 1u);
    // From far to near the order is box, sphere, box. Joining the two boxes into one batch would
    // draw one of them out of depth order, so they stay apart.
    ASSERT_EQ(frame.Transparent().size(), 3u) << "neighbours in depth order differ in mesh";
    std::vector<float> depths;
    for (const engine::DrawBatch& batch : frame.Transparent()) {
        // Transparent instances are stored behind the opaque ones in the shared array.
        EXPECT_GT(batch.first, frame.Opaque()[0].first);
        EXPECT_FALSE(batch.castsShadows);
        depths.push_back(frame.Instances()[batch.first].model.Translation().z);
    }
    EXPECT_EQ(depths, (std::vector<float>{15, 10, 5}));
}

TEST_F(RenderListTest, OnlyEnabledRenderersOfActiveNodesAreDrawn) {
    world.LoadText(R"({"name": "t", "nodes": [)" + Object("Shown", "Box", 5) + "," +
                   Object("Hidden", "Box", 6) + "," + Object("Off", "Box", 7) + "," +
                   Object("Two", "Cone", 8, R"([{"color": "#FFFFFF"}, {"color": "#FF0000"}])") +
                   "]}");
    // The two ways of hiding are tested separately: a whole node made inactive, and a single
    // renderer disabled on an active node.
    world.Scene().Find("Hidden")->SetActive(false);
    Renderer("Off").SetEnabled(false);
    const engine::RenderList& frame = Build();
    EXPECT_EQ(frame.Instances().size(), 3u) << "Shown, and Two once per material";
}

TEST_F(RenderListTest, InstancesCarryTheMaterialProperties) {
    world.LoadText(R"({"name": "t", "nodes": [)" +
                   Object("Belt", "Box", 5, R"([{"texture": "belt", "tiling": [6, 1]}])") + "]}");
    engine::Material& m = Renderer("Belt").GetMaterial();
    m.SetTextureOffset(engine::material_props::kBaseMap, {-0.25f, 0});
    m.SetFloat(engine::material_props::kHideY, 1.5f);
    const engine::RenderList& frame = Build();
    ASSERT_EQ(frame.Instances().size(), 1u);
    const engine::DrawInstance& instance = frame.Instances()[0];
    // The first two components are the tiling from the JSON, the last two the offset set on the
    // material above.
    EXPECT_EQ(instance.uvTransform, (engine::Vec4{6, 1, -0.25f, 0}));
    EXPECT_EQ(instance.hideY, 1.5f);
    EXPECT_EQ(frame.Opaque()[0].texture, engine::FindTexture("belt"));
    EXPECT_TRUE(frame.Opaque()[0].castsShadows);
}

TEST_F(RenderListTest, SpritesBlendAndBillboardsFaceTheCamera) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Flat", "position": [0, 0, 5], "rotation": [90, 0, 0],
         "components": [{"type": "SpriteRenderer", "_sprite": "dots", "_size": [2, 3]}]},
        {"name": "Facing", "position": [4, 0, 5], "rotation": [0, 70, 0],
         "components": [{"type": "SpriteRenderer", "_faceCamera": true}]}]})");
    // Build isn't used here because it fixes the camera to the identity rotation, and a turned
    // view is what shows that billboards follow the camera.
    world.Step();
    engine::Scene* scenes[] = {&world.Scene()};
    const engine::Quat view = engine::Quat::Euler({20, 30, 0});
    const Vec3 forward = view * Vec3::Forward();
    list.Begin({{0, 0, 0}, view});
    list.AddScenes(scenes);
    list.AddBillboard({1, 2, 3}, 0.5f, 0, engine::Color::White(), nullptr, false);
    list.Finish();

    EXPECT_TRUE(list.Opaque().empty()) << "sprites have soft edges: they blend";
    std::size_t seen = 0;
    for (const engine::DrawBatch& batch : list.Transparent())
        for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
            const engine::Mat4& model = list.Instances()[i].model;
            const Vec3 at = model.Translation();
            ++seen;
            if (at == Vec3{0, 0, 5}) {
                EXPECT_EQ(batch.texture, engine::FindTexture("dots"));
                EXPECT_NEAR(Length(Column(model, 0)), 2, 1e-4);
                EXPECT_NEAR(Length(Column(model, 1)), 3, 1e-4);
                // Turning 90 degrees about x takes the local z axis to -y. This sprite keeps its
                // node's rotation and ignores the camera.
                EXPECT_TRUE(engine::NearlyEqual(Column(model, 2), {0, -1, 0}, 1e-4f))
                    << "lies flat, facing up to a camera above";
            } else {
                EXPECT_TRUE(engine::NearlyEqual(Column(model, 2), forward, 1e-4f))
                    << "faces the camera: " << at.x << ", " << at.y << ", " << at.z;
                // The billboard was added with size 0.5, while the sprite named Facing sets no
                // size and gets 1. Its own 70 degree turn must have no effect.
                const float size = at == Vec3{1, 2, 3} ? 0.5f : 1.0f;
                EXPECT_NEAR(Length(Column(model, 0)), size, 1e-4);
                EXPECT_FALSE(batch.lit);
            }
        }
    // Makes sure the loop saw both sprites and the billboard; with an empty list every check
    // inside it would be skipped.
    EXPECT_EQ(seen, 3u);
}

TEST_F(RenderListTest, LiveParticlesAreUnlitSquaresFacingTheCamera) {
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Puff", "position": [1, 2, 8], "components": [{"type": "ParticleSystem",
         "_playOnEnable": false, "_startSpeed": [0, 0], "_startSize": [0.5, 0.5],
         "_startColor": [1, 0.5, 0, 0.8], "_rateOverTime": 0}]},
        {"name": "Dust", "position": [0, 0, 5], "components": [{"type": "ParticleSystem",
         "_playOnEnable": false, "_texture": "dots", "_rateOverTime": 0}]}]})");
    // With playing on enable off and a rate of 0, this call is the source of Puff's particles.
    // Equal bounds for size and zero speed make their size and place predictable.
    world.Scene().Find("Puff")->GetComponent<engine::ParticleSystem>()->Emit(3);
    world.Step();
    std::vector<engine::ParticleSystem*> systems;
    for (const char* name : {"Puff", "Dust"})
        systems.push_back(world.Scene().Find(name)->GetComponent<engine::ParticleSystem>());
    const engine::Quat view = engine::Quat::Euler({30, -20, 0});
    list.Begin({{0, 0, 0}, view});
    list.AddParticles(systems);
    list.Finish();

    ASSERT_EQ(list.Transparent().size(), 1u) << "only Puff has live particles";
    const engine::DrawBatch& batch = list.Transparent()[0];
    EXPECT_EQ(batch.count, 3u);
    EXPECT_FALSE(batch.lit);
    // Puff names no texture, so this is the default one for particles.
    EXPECT_EQ(batch.texture, engine::FindTexture("soft_circle"));
    const engine::DrawInstance& first = list.Instances()[batch.first];
    EXPECT_TRUE(engine::NearlyEqual(first.model.Translation(), {1, 2, 8}, 1e-3f));
    EXPECT_EQ(first.color, (engine::Color{1, 0.5f, 0, 0.8f}));
    EXPECT_NEAR(Length(Column(first.model, 0)), 0.5f, 1e-4);
    EXPECT_TRUE(engine::NearlyEqual(Column(first.model, 2), view * Vec3::Forward(), 1e-4f));
}

}  // namespace

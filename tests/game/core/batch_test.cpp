#include "game/core/batch.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

TEST(Batch, BuildIsEmpty) {
    const game::Batch batch = game::Batch::Build();
    EXPECT_TRUE(batch.objects.empty());
    EXPECT_TRUE(batch.matrices.empty());
}

TEST(Batch, AddObjPlacesTheInstanceOnTheGridScaledByXAndYScale) {
    game::Batch batch = game::Batch::Build();
    batch.AddObj(3, 4, 0.5f, 1.0f, 0.5f);

    ASSERT_EQ(batch.objects.size(), 1u);
    ASSERT_EQ(batch.matrices.size(), 1u);
    const game::ObjData& obj = batch.objects[0];
    // The row coordinate is spaced by yScale, not zScale.
    EXPECT_TRUE(engine::NearlyEqual(obj.pos, {1.5f, 0, 4}));
    EXPECT_TRUE(engine::NearlyEqual(obj.scale, {0.5f, 1, 0.5f}));
    EXPECT_TRUE(engine::NearlyEqual(batch.matrices[0].Translation(), {1.5f, 0, 4}));
}

TEST(Batch, AddObjTurnsTheInstanceSoItsYAxisRunsAlongTheGridZAxis) {
    game::Batch batch = game::Batch::Build();
    batch.AddObj(3, 4, 0.5f, 2.0f, 0.25f);
    const engine::Mat4& m = batch.matrices[0];

    // -90° about x: local y lies along -z and the mesh's own z axis stands upright,
    // each stretched by its scale.
    EXPECT_TRUE(engine::NearlyEqual(m.MultiplyVector(Vec3::Up()), {0, 0, -2.0f}));
    EXPECT_TRUE(engine::NearlyEqual(m.MultiplyVector(Vec3::Forward()), {0, 0.25f, 0}));
    EXPECT_TRUE(engine::NearlyEqual(m.MultiplyVector(Vec3::Right()), {0.5f, 0, 0}));
    // Scale applies before rotation and translation last.
    EXPECT_TRUE(engine::NearlyEqual(m.MultiplyPoint({0, 1, 0}), {1.5f, 0, 8.0f - 2.0f}));
}

TEST(Batch, MatricesFollowObjectsInOrder) {
    game::Batch batch = game::Batch::Build();
    batch.AddObj(0, 0, 1, 1, 1);
    batch.AddObj(2, 1, 1, 1, 1);
    ASSERT_EQ(batch.matrices.size(), 2u);
    for (std::size_t i = 0; i < batch.objects.size(); ++i)
        EXPECT_TRUE(engine::NearlyEqual(batch.matrices[i].Translation(), batch.objects[i].pos));
}

}  // namespace

/*
 * Checks the matrix that maps the world into the sun's shadow map, from two sides: what the mapped
 * box must contain, and how it moves with the camera. Both tests start from the same example view
 * and judge the result only through points sent through the matrix and the matrix's own scale.
 */
#include <gtest/gtest.h>

#include "engine/render/shadow_frustum.h"

namespace {

using engine::Vec3;

// The mapped box runs from -1 to 1 on all three axes, depth included, and its borders count as
// inside.
bool InClip(const engine::Mat4& m, Vec3 p) {
    const Vec3 c = m.MultiplyPoint(p);
    return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1;
}

engine::ShadowView ExampleView() {
    engine::ShadowView v;
    v.cameraPosition = {3, 12, -14};
    v.cameraRotation = engine::Quat::Euler({42, 10, 0});
    v.fieldOfView = 45;
    v.shadowDistance = 35;
    v.lightDirection = engine::Normalize(Vec3{0.4f, -1, 0.6f});
    return v;
}

TEST(ShadowFrustumTest, CoversTheViewUpToTheShadowDistanceAndCastersTowardsTheLight) {
    const engine::ShadowView v = ExampleView();
    const engine::Mat4 m = engine::ShadowViewProjection(v);
    // Half the view's height and width at depth 1, which grow in step with depth: for 45 degrees
    // tanY is about 0.414, so at depth 35 the top edge lies about 14.5 from the view's axis.
    const float tanY = std::tan(v.fieldOfView * engine::kDeg2Rad / 2), tanX = tanY * v.aspect;
    for (float depth : {v.nearPlane, 10.0f, v.shadowDistance})
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f}) {
                const Vec3 p = v.cameraPosition +
                               v.cameraRotation * Vec3{sx * tanX * depth, sy * tanY * depth, depth};
                EXPECT_TRUE(InClip(m, p)) << depth << " " << sx << " " << sy;
                // A tall caster between the sun and that point still lands in the map.
                EXPECT_TRUE(InClip(m, p - v.lightDirection * 20)) << "caster above " << depth;
            }
    // Without this a hugely oversized box would pass the checks above.
    EXPECT_FALSE(InClip(m, v.cameraPosition + v.cameraRotation * Vec3{0, 0, 200}));
}

// The box keeps its size and moves in whole texels, so a moving camera leaves shadow edges
// where they are instead of crawling.
TEST(ShadowFrustumTest, MovesInWholeTexels) {
    engine::ShadowView v = ExampleView();
    const engine::Mat4 a = engine::ShadowViewProjection(v);
    v.cameraPosition += Vec3{0.137f, 0, 0.291f};
    const engine::Mat4 b = engine::ShadowViewProjection(v);
    const Vec3 world{1, 0, 2};
    // The map's full width is 2 units in clip space, so half the map size turns a clip-space shift
    // into texels.
    const float texels = static_cast<float>(v.mapSize) / 2;
    const Vec3 pa = a.MultiplyPoint(world), pb = b.MultiplyPoint(world);
    for (float shift : {(pb.x - pa.x) * texels, (pb.y - pa.y) * texels})
        EXPECT_NEAR(shift, std::round(shift), 1e-2) << "shifted by a fraction of a texel";
    // Rotation leaves the length of this row unchanged, so comparing its square compares only the
    // scale across the map.
    EXPECT_NEAR(a.at(0, 0) * a.at(0, 0) + a.at(0, 1) * a.at(0, 1) + a.at(0, 2) * a.at(0, 2),
                b.at(0, 0) * b.at(0, 0) + b.at(0, 1) * b.at(0, 1) + b.at(0, 2) * b.at(0, 2), 1e-9)
        << "same size";
}

}  // namespace

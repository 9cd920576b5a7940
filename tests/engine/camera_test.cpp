/*
 * Checks that the camera turns world points into pixels, with y growing downwards and depth in z,
 * and turns a pixel back into a ray.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace {

TEST(CameraTest, ProjectsWorldPointsToPixelsFromTheTopLeft) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "_fieldOfView": 90}]}]})");
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    // The size is passed in, so the result does not depend on a real window. The centre of 200 by
    // 100 is (100, 50).
    const engine::Vec2 screen{200, 100};
    const engine::Vec3 center = cam->WorldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(center.x, 100, 1e-3);
    EXPECT_NEAR(center.y, 50, 1e-3);
    EXPECT_NEAR(center.z, 10, 1e-3);
    // With a 90 degree vertical view, a point as high as it is far sits on the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}, screen).y, 0, 1e-2);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}, screen).z, 0) << "behind the camera";

    engine::Vec3 origin, direction;
    cam->ScreenPointToRay({100, 0}, origin, direction, screen);
    // The middle of the top edge is 45 degrees up in a 90 degree view, hence equal parts of y and
    // z.
    EXPECT_TRUE(engine::NearlyEqual(direction, engine::Normalize(engine::Vec3{0, 1, 1}), 1e-3f));
}

}  // namespace

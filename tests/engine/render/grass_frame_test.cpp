// Grass drawn offscreen: the compute path and the shell path give the same picture, shells grow
// above the ground, and instanced sets draw every batch. Skipped where no OpenGL context can be
// made; the compute comparison is skipped where the context has no compute shaders.

#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/grass.h"
#include "engine/render/render_service.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec3;

// The pixel count thresholds in the tests derive from this size: 160 × 120 is 19200 pixels.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A flat 4 × 4 patch of `cells` × `cells` squares facing up, clockwise from above.
engine::ShellGrass Patch(int cells) {
    engine::ShellGrass grass;
    // The patch spans -2 to 2 on x and z whatever the cell count; 8 cells give a step of 0.5 and 9
    // × 9 = 81 vertices.
    const float step = 4.0f / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            grass.vertices.push_back(
                {{-2 + static_cast<float>(x) * step, 0, -2 + static_cast<float>(z) * step},
                 {0, 1, 0},
                 {static_cast<float>(x) / static_cast<float>(cells),
                  static_cast<float>(z) / static_cast<float>(cells)}});
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Corners of one square: i1 is one step along x, i2 one step along z, i3 both. With 4
            // cells a row holds 5 vertices, so the square at x 1, z 2 has corners 11, 12, 16 and
            // 17.
            const int i0 = z * row + x, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            // In this order Cross(b - a, c - a) points to +y for both triangles, in agreement with
            // the vertex normals. Swapping two indices would turn the triangle face down.
            grass.triangles.insert(grass.triangles.end(), {i0, i2, i3, i0, i3, i1});
        }
    grass.settings.height = 0.6f;
    grass.settings.maxLayers = 12;
    grass.settings.lodMinCameraDistance = 4;
    grass.settings.lodMaxCameraDistance = 12;
    grass.settings.lodFactor = 1;
    grass.settings.bladeDensity = 12;
    grass.version = 1;
    return grass;
}

class GrassFrameTest : public ::testing::Test {
protected:
    // One offscreen window serves the whole suite. If it can't be opened, window_ stays null and
    // openError_ holds the reason, which SetUp reports when it skips each test.
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        window_ = engine::Window::Open(options, openError_);
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << openError_;
        world_.LoadText(R"({"name": "t", "nodes": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 3.5, -5],
             "components": [{"type": "Camera", "_clearColor": "#203040"}]},
            {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]}]})");
        world_.Scene().Find("Cam")->LookAt({0, 0, 0});
        world_.Step();
    }

    // The frame drawn by a renderer with or without compute shaders for grass.
    engine::RgbaImage Draw(bool compute, bool* usedCompute = nullptr) {
        // Each call builds its own renderer, so the two grass paths can be compared within one
        // window. The renderer is destroyed on return.
        engine::RenderSettings settings;
        settings.samples = 0;  // as software rasterisers run
        settings.grassCompute = compute;
        std::string error;
        auto renderer = engine::RenderService::Create(*window_, error, settings);
        EXPECT_TRUE(renderer) << error;
        // EXPECT_TRUE records the failure but carries on, so this return keeps the null renderer
        // from being used. The caller then gets an empty image.
        if (!renderer) return {};
        // Asking for compute doesn't guarantee it, so the caller learns which path the renderer
        // really took.
        if (usedCompute) *usedCompute = renderer->Renderer().GrassUsesCompute();
        engine::RgbaImage image = renderer->Capture();
        // The GPU copies belong to the renderer's context state; drop them with it.
        for (engine::ShellGrass* grass : engine::GrassRegistry::Shells()) grass->gpu.reset();
        for (engine::InstancedMeshSet* set : engine::GrassRegistry::Sets()) set->gpu.reset();
        return image;
    }

    static inline std::unique_ptr<engine::Window> window_;
    static inline std::string openError_;
    testing_support::TestWorld world_;
};

TEST_F(GrassFrameTest, ComputeAndShellsDrawTheSamePicture) {
    engine::ShellGrass grass = Patch(8);
    engine::GrassRegistry::Add(grass);
    bool usedCompute = false;
    const engine::RgbaImage computed = Draw(true, &usedCompute);
    const engine::RgbaImage shells = Draw(false);
    // The registry refers to this local object, so it has to be removed before the skip or the
    // assertion below can leave the test early.
    engine::GrassRegistry::Remove(grass);
    // Without compute shaders both images came from the shell path, and comparing them would prove
    // nothing.
    if (!usedCompute) GTEST_SKIP() << "the context has no compute shaders";
    ASSERT_EQ(computed.rgba.size(), shells.rgba.size());
    int differing = 0, green = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color a = computed.Pixel(x, y), b = shells.Pixel(x, y);
            // A pixel differs when its worst channel is off by more than 8 steps of 255. Fewer
            // than 192 of the 19200 pixels may do so.
            if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) >
                8.0f / 255)
                ++differing;
            // Counting green pixels guards against two equally empty pictures passing as the same.
            // The clear colour is strongest in blue, so bare background doesn't count.
            if (a.g > a.r + 0.1f && a.g > a.b + 0.1f) ++green;
        }
    EXPECT_GT(green, kWidth * kHeight / 5) << "the patch fills the middle of the view";
    // Only rounding at shell edges may differ.
    EXPECT_LT(differing, kWidth * kHeight / 100) << differing << " pixels differ";
}

TEST_F(GrassFrameTest, ShellsRiseAboveTheGroundAndOnlyWhileRegistered) {
    engine::ShellGrass grass = Patch(4);
    // Drawn before the patch is registered, as the baseline for the bare turf, the grown grass and
    // the picture after removal.
    const engine::RgbaImage empty = Draw(false);
    engine::GrassRegistry::Add(grass);
    const engine::RgbaImage flat = [&] {
        grass.settings.maxLayers = 1;  // the turf alone
        // The settings are changed on the registered object itself, and each change comes with a
        // new version number.
        ++grass.version;
        return Draw(false);
    }();
    grass.settings.maxLayers = 12;
    ++grass.version;
    const engine::RgbaImage grown = Draw(false);
    engine::GrassRegistry::Remove(grass);
    // Blades standing at the far edge cover sky that the bare turf leaves open.
    const Vec3 aboveFarEdge = engine::Camera::Main()->WorldToScreenPoint({0, 0.2f, 1.95f});
    // The point lies 0.2 above the ground just inside the far edge at z = 2, so it is above the
    // turf but below the 0.6 blade height.
    const int x = static_cast<int>(aboveFarEdge.x), y = static_cast<int>(aboveFarEdge.y);
    EXPECT_EQ(flat.Pixel(x, y).b, empty.Pixel(x, y).b) << "no shells, nothing above the turf";
    int covered = 0;
    // Blades leave gaps, so a single pixel could miss them all. The scan covers 41 pixels along
    // the row and needs one that is clearly greener than the empty view.
    for (int dx = -20; dx <= 20; ++dx)
        if (grown.Pixel(x + dx, y).g > empty.Pixel(x + dx, y).g + 0.05f) ++covered;
    EXPECT_GT(covered, 0);
    const engine::RgbaImage after = Draw(false);
    EXPECT_EQ(after.rgba, empty.rgba);
}

TEST_F(GrassFrameTest, InstancedSetsDrawEveryBatch) {
    // Two batches of boxes, left and right of the middle.
    std::vector<engine::Mat4> left, right;
    // Each batch is a row of three half-size boxes at z -1, 0 and 1. The check below samples the
    // centre of the middle one in each row, so a batch left undrawn fails at its own x.
    for (int i = 0; i < 3; ++i) {
        left.push_back(engine::Mat4::TRS({-1.5f, 0.3f, static_cast<float>(i) - 1}, {},
                                         Vec3{0.5f, 0.5f, 0.5f}));
        right.push_back(
            engine::Mat4::TRS({1.5f, 0.3f, static_cast<float>(i) - 1}, {}, Vec3{0.5f, 0.5f, 0.5f}));
    }
    engine::InstancedMeshSet set;
    set.mesh = engine::Primitive::Box;
    set.color = engine::Color::FromRgba8(230, 40, 40);
    set.batches = {left, right};
    engine::GrassRegistry::Add(set);
    const engine::RgbaImage image = Draw(false);
    engine::GrassRegistry::Remove(set);
    for (const Vec3 at : {Vec3{-1.5f, 0.3f, 0}, Vec3{1.5f, 0.3f, 0}}) {
        const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(at);
        const engine::Color c = image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GT(c.r, c.g + 0.2f) << "a red box at x " << at.x;
    }
}

}  // namespace

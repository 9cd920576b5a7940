// Renders small fixed scenes offscreen and checks pixels of the frame. Skipped, with the reason,
// where no OpenGL context can be made.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/particles/particle_system.h"
#include "engine/platform/frame_hooks.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 192;
constexpr int kHeight = 128;
const Color kClear = Color::FromRgba8(32, 48, 64);

// A camera looking at the origin, a sun from the front left and above, and whatever the test
// adds as "extra" nodes.
std::string SceneWith(const std::string& extraNodes) {
    return R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera",
         "components": [{"type": "Camera", "_fieldOfView": 40, "_clearColor": "#203040"}]},
        {"name": "Sun", "components": [{"type": "Light"}]})" +
           (extraNodes.empty() ? "" : ", " + extraNodes) + "]}";
}

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 4.0f / 255) {
    const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                              std::fabs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
           << ") is not within " << tolerance * 255 << " of (" << expected.r * 255 << ", "
           << expected.g * 255 << ", " << expected.b * 255 << ")";
}

std::string Box(const std::string& name, Vec3 position, const std::string& color,
                Vec3 scale = {1, 1, 1}, const std::string& mesh = "Box") {
    return fmt::format(
        R"({{"name": "{}", "position": [{}, {}, {}], "scale": [{}, {}, {}],
             "components": [{{"type": "MeshRenderer", "_mesh": "{}",
                              "_materials": [{{"color": {}}}]}}]}})",
        name, position.x, position.y, position.z, scale.x, scale.y, scale.z, mesh, color);
}

// Small markers away from the centre catch a flipped axis or a wrong aspect ratio.
const Vec3 kMarkerSpots[] = {{-2.2f, 1.1f, 0}, {2.4f, -0.9f, 1}, {1.5f, 1.6f, -2}};

class RenderedFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        window_ = engine::Window::Open(options, openError_);
    }
    static void TearDownTestSuite() { window_.reset(); }

    // The pixels checked are the world's own: drawn at the window's size, whatever the GL.
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << openError_;
        engine::RenderSettings settings;
        settings.renderScale = 1;
        Renderer(settings);
    }
    void Renderer(const engine::RenderSettings& settings) {
        renderer_.reset();
        std::string error;
        renderer_ = engine::RenderService::Create(*window_, error, settings);
        ASSERT_TRUE(renderer_) << error;
    }

    void Load(const std::string& extraNodes, Vec3 eye = {0, 0, -10}, Vec3 sun = {0.5f, -1, 1}) {
        world_.LoadText(SceneWith(extraNodes));
        Node("Cam").SetPosition(eye);
        Node("Cam").LookAt({0, 0, 0});
        Node("Sun").SetRotation(engine::Quat::LookRotation(sun));
        world_.Step();
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = world_.Scene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    engine::Material& MaterialOf(const std::string& path) {
        return Node(path).GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    void MakeUnlit(const std::string& path) {
        MaterialOf(path).SetShader(std::string(engine::material_shaders::kUnlit));
    }
    // Unlit green spheres `size` across at kMarkerSpots.
    void LoadUnlitMarkers(float size) {
        std::string nodes;
        for (std::size_t i = 0; i < std::size(kMarkerSpots); ++i)
            nodes += (i ? ", " : "") + Box(fmt::format("M{}", i), kMarkerSpots[i], R"("#00FF00")",
                                           {size, size, size}, "Sphere");
        Load(nodes);
        for (std::size_t i = 0; i < std::size(kMarkerSpots); ++i) MakeUnlit(fmt::format("M{}", i));
    }

    engine::RgbaImage Capture() {
        engine::RgbaImage image = renderer_->Capture();
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }
    // The frame's pixel where the main camera projects a world point.
    static Color At(const engine::RgbaImage& image, Vec3 world) {
        const Vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static inline std::unique_ptr<engine::Window> window_;
    static inline std::string openError_;
    testing_support::TestWorld world_;
    std::unique_ptr<engine::RenderService> renderer_;
};

TEST_F(RenderedFrameTest, ClearColourFillsWhatNothingCovers) {
    Load(Box("Box", {0, 0, 0}, R"("#E02020")"));
    const engine::RgbaImage frame = Capture();
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(frame.Pixel(x, y), kClear)) << "corner " << x << ", " << y;
    EXPECT_EQ(engine::Screen::Width(), kWidth) << "the window sets the screen size";
}

TEST_F(RenderedFrameTest, LitBoxIsRedAndBrighterOnTheSunnyFace) {
    // Seen from the front right; the sun shines from the front left, so the front face (-z) is
    // lit and the right face (+x) only gets sky light.
    Load(Box("Box", {0, 0, 0}, R"("#E02020")"), {6, 3, -8}, {1, -1, 1.2f});
    const engine::RgbaImage frame = Capture();
    const Color front = At(frame, {0, 0, -0.5f}), right = At(frame, {0.5f, 0, 0});
    for (Color face : {front, right}) {
        EXPECT_GT(face.r, 2 * face.g);
        EXPECT_GT(face.r, 2 * face.b);
    }
    EXPECT_GT(Luminance(front), Luminance(right) + 0.05f);
}

TEST_F(RenderedFrameTest, MarkersLandOnTheirProjectedPixels) {
    LoadUnlitMarkers(0.25f);
    const engine::RgbaImage frame = Capture();
    for (const Vec3& spot : kMarkerSpots)
        EXPECT_TRUE(Near(At(frame, spot), Color::FromRgba8(0, 255, 0)))
            << "marker at " << spot.x << ", " << spot.y << ", " << spot.z;
}

TEST_F(RenderedFrameTest, AWorldDrawnSmallerIsScaledUpOverTheWholeWindow) {
    // Drawn at half size each way: a scale-up into a corner, or a projection of the smaller
    // size, moves the markers off their pixels; smoothing or not, the picture stays in place.
    LoadUnlitMarkers(1.4f);
    for (engine::AntiAliasing smoothing :
         {engine::AntiAliasing::None, engine::AntiAliasing::PostProcess}) {
        engine::RenderSettings settings;
        settings.antiAliasing = smoothing;
        settings.renderScale = 0.5f;
        Renderer(settings);
        ASSERT_FLOAT_EQ(renderer_->Renderer().QualityInUse().renderScale, 0.5f);
        const engine::RgbaImage frame = Capture();
        const std::string_view mode = engine::EnumName(smoothing);
        for (const Vec3& spot : kMarkerSpots)
            EXPECT_TRUE(Near(At(frame, spot), Color::FromRgba8(0, 255, 0)))
                << mode << ": marker at " << spot.x << ", " << spot.y << ", " << spot.z;
        for (auto [x, y] :
             {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            EXPECT_TRUE(Near(frame.Pixel(x, y), kClear)) << mode << ": corner " << x << ", " << y;
    }
}

TEST_F(RenderedFrameTest, HideYRemovesEverythingAboveThatHeight) {
    Load(Box("Box", {0, 0, 0}, R"("#E02020")", {2, 2, 2}));
    MakeUnlit("Box");
    MaterialOf("Box").SetFloat(engine::material_props::kHideY, 0.0f);
    const engine::RgbaImage frame = Capture();
    EXPECT_TRUE(Near(At(frame, {0, 0.5f, -1}), kClear)) << "the top half is gone";
    EXPECT_TRUE(Near(At(frame, {0, -0.5f, -1}), Color::FromRgba8(224, 32, 32)));
}

TEST_F(RenderedFrameTest, TransparentObjectsBlendBackToFront) {
    // Written nearest first: a renderer that does not sort draws them in the wrong order.
    Load(Box("Near", {0, 0, -2}, "[0, 0, 1, 0.5]", {1.5f, 1.5f, 0.1f}) + ", " +
         Box("Far", {0, 0, -1}, "[1, 0, 0, 0.5]", {1.5f, 1.5f, 0.1f}) + ", " +
         Box("Wall", {0, 0, 2}, R"("#FFFFFF")", {20, 20, 0.1f}));
    for (const char* node : {"Near", "Far", "Wall"}) MakeUnlit(node);
    const engine::RgbaImage frame = Capture();
    // Red over white gives (1, .5, .5); blue over that gives (.5, .25, .75).
    EXPECT_TRUE(Near(At(frame, {0, 0, -2}), {0.5f, 0.25f, 0.75f, 1}, 6.0f / 255));
    EXPECT_TRUE(Near(At(frame, {3, 3, 2}), Color::White())) << "the wall alone";
}

TEST_F(RenderedFrameTest, SunCastsAShadowOnTheGround) {
    // Shadows fall towards the camera, where the box does not hide them.
    const Vec3 sun = engine::Normalize(Vec3{0.5f, -1, -0.4f});
    Load(Box("Ground", {0, -1, 0}, R"("#FFFFFF")", {1, 1, 1}, "Plane") + ", " +
             Box("Box", {0, 0, 0}, R"("#FFFFFF")"),
         {0, 8, -9}, sun);
    const engine::RgbaImage frame = Capture();
    // The shadow of the box's centre falls where the sun's ray through it meets the ground.
    const Vec3 shade = Vec3{0, 0, 0} + sun * (1.0f / -sun.y);
    const Vec3 sunny = {-2.5f, -1, -1.5f};
    EXPECT_LT(Luminance(At(frame, shade)), Luminance(At(frame, sunny)) - 0.15f);
}

// Light worked out at the vertices gives the picture light per pixel gives on flat faces: lit
// and unlit sides, coloured and textured, in the sun and in a shadow.
TEST_F(RenderedFrameTest, LightPerVertexMatchesLightPerPixelOnFlatFaces) {
    const Vec3 sun = engine::Normalize(Vec3{0.5f, -1, -0.4f});
    Load(Box("Ground", {0, -1, 0}, R"("#C8D0B0")", {1, 1, 1}, "Plane") + ", " +
             Box("Box", {0, 0, 0}, R"("#E06030")") + ", " +
             Box("Crate", {-2.5f, 0, 1}, R"("#FFFFFF")"),
         {3, 6, -8}, sun);
    MaterialOf("Crate").SetTexture(engine::material_props::kBaseMap,
                                   engine::FindTexture("wood_planks"));
    const Vec3 shade = Vec3{0, 0, 0} + sun * (1.0f / -sun.y);
    const std::pair<const char*, Vec3> spots[] = {
        {"the box's sunny top", {0.1f, 0.5f, -0.1f}},
        {"the box's front", {0.1f, 0, -0.5f}},
        {"the box's side away from the sun", {0.5f, 0, 0.1f}},
        {"the crate's front", {-2.5f, 0, 0.5f}},
        {"the ground in the sun", {2.5f, -1, -2}},
        {"the ground in the box's shadow", shade}};
    engine::RgbaImage frames[2];
    for (engine::Lighting lighting : {engine::Lighting::PerPixel, engine::Lighting::PerVertex}) {
        engine::RenderSettings settings;
        settings.renderScale = 1;
        settings.antiAliasing = engine::AntiAliasing::None;
        settings.lighting = lighting;
        Renderer(settings);
        frames[lighting == engine::Lighting::PerVertex] = Capture();
    }
    for (const auto& [what, spot] : spots)
        EXPECT_TRUE(Near(At(frames[1], spot), At(frames[0], spot), 3.0f / 255)) << what;
    EXPECT_LT(Luminance(At(frames[1], shade)), Luminance(At(frames[1], {2.5f, -1, -2})) - 0.15f)
        << "the shadow falls per vertex too";
}

TEST_F(RenderedFrameTest, TexturesFollowTheirPixelsScaleAndOffset) {
    // Left half red, right half blue, on a quad facing the camera.
    auto texture = std::make_shared<engine::Texture>("test_halves", 4, 1);
    const auto paint = [&](Color left, Color right) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, x < 2 ? left : right);
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    paint(red, blue);
    Load(Box("Quad", {0, 0, 0}, R"("#FFFFFF")", {4, 4, 1}, "Quad"));
    MakeUnlit("Quad");
    engine::Material& material = MaterialOf("Quad");
    material.SetTexture(engine::material_props::kBaseMap, texture);
    const Vec3 left{-1, 0, 0}, right{1, 0, 0};

    engine::RgbaImage frame = Capture();
    EXPECT_TRUE(Near(At(frame, left), red));
    EXPECT_TRUE(Near(At(frame, right), blue));

    material.SetTextureOffset(engine::material_props::kBaseMap, {0.5f, 0});  // belts scroll so
    frame = Capture();
    EXPECT_TRUE(Near(At(frame, left), blue));
    EXPECT_TRUE(Near(At(frame, right), red));

    paint(green, green);  // new pixels, new version: uploaded again
    frame = Capture();
    EXPECT_TRUE(Near(At(frame, left), green));
}

TEST_F(RenderedFrameTest, UiDrawHooksDrawInPixelsOverTheScene) {
    Load(Box("Box", {0, 0, 0}, R"("#E02020")", {3, 3, 3}));
    engine::Vec2 seenSize{};
    const engine::HookId hook =
        engine::FrameHooks::AddUiDrawHook([&](ImDrawList& list, engine::Vec2 size) {
            seenSize = size;
            list.AddRectFilled(ImVec2(10, 20), ImVec2(30, 40), IM_COL32(255, 255, 0, 255));
        });
    engine::RgbaImage frame = Capture();
    EXPECT_EQ(seenSize, (engine::Vec2{kWidth, kHeight}));
    EXPECT_TRUE(Near(frame.Pixel(20, 30), Color::FromRgba8(255, 255, 0)));
    EXPECT_TRUE(Near(frame.Pixel(40, 30), kClear));

    engine::FrameHooks::Remove(hook);
    frame = Capture();
    EXPECT_TRUE(Near(frame.Pixel(20, 30), kClear));
}

// A pop-up's opaque layer over the whole screen hides the world: it is not drawn at all, and the
// frame shows the layer and what the UI draws over it.
TEST_F(RenderedFrameTest, AUiThatHidesTheWholeScreenLeavesTheWorldUndrawn) {
    Load(Box("Box", {0, 0, 0}, R"("#E02020")", {3, 3, 3}));
    const ImU32 dim = IM_COL32(20, 14, 11, 255);
    const auto layer = [&](ImU32 color) {
        return engine::FrameHooks::AddUiDrawHook([color](ImDrawList& list, engine::Vec2 size) {
            list.AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y), color);
            list.AddRectFilled(ImVec2(10, 20), ImVec2(30, 40), IM_COL32(255, 255, 0, 255));
        });
    };
    engine::HookId hook = layer(dim);
    engine::RgbaImage frame = Capture();
    EXPECT_EQ(renderer_->Renderer().LastStats().drawCalls, 0u);
    EXPECT_TRUE(Near(frame.Pixel(20, 30), Color::FromRgba8(255, 255, 0)));
    EXPECT_TRUE(Near(frame.Pixel(kWidth / 2, kHeight / 2), Color::FromRgba8(20, 14, 11)));
    EXPECT_TRUE(Near(frame.Pixel(0, 0), Color::FromRgba8(20, 14, 11)));
    engine::FrameHooks::Remove(hook);

    // Half see-through, the layer darkens the world drawn under it.
    hook = layer(IM_COL32(20, 14, 11, 128));
    frame = Capture();
    engine::FrameHooks::Remove(hook);
    EXPECT_GT(renderer_->Renderer().LastStats().drawCalls, 0u);
    const Color box = frame.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(box.r, 2 * box.g) << "the red box shows through";
}

TEST_F(RenderedFrameTest, ParticlesDrawWhereTheyAre) {
    Load(R"({"name": "Puff", "position": [1.5, 0.5, 0], "components": [{"type": "ParticleSystem",
         "_playOnEnable": false, "_startSpeed": [0, 0], "_startSize": [1, 1],
         "_startColor": "#00FF00", "_rateOverTime": 0}]})");
    Node("Puff").GetComponent<engine::ParticleSystem>()->Emit(1);
    world_.Step();
    const engine::RgbaImage frame = Capture();
    EXPECT_TRUE(Near(At(frame, {1.5f, 0.5f, 0}), Color::FromRgba8(0, 255, 0)));
    EXPECT_TRUE(Near(At(frame, {-1.5f, 0.5f, 0}), kClear));
}

// A texture's first row is its top, on a quad in the scene and in a UI image alike.
TEST_F(RenderedFrameTest, TexturesAreUprightInTheSceneAndInTheUi) {
    auto texture = std::make_shared<engine::Texture>("test_top_red", 1, 8);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (int y = 0; y < 8; ++y) texture->SetPixel(0, y, y < 4 ? red : blue);
    Load(Box("Quad", {0, 0, 0}, R"("#FFFFFF")", {4, 4, 1}, "Quad"));
    MakeUnlit("Quad");
    MaterialOf("Quad").SetTexture(engine::material_props::kBaseMap, texture);
    void* handle = renderer_->Renderer().TextureHandle(*texture);
    ASSERT_NE(handle, nullptr);
    const engine::HookId hook =
        engine::FrameHooks::AddUiDrawHook([&](ImDrawList& list, engine::Vec2) {
            list.AddImage(handle, ImVec2(4, 4), ImVec2(24, 44));
        });
    const engine::RgbaImage frame = Capture();
    engine::FrameHooks::Remove(hook);
    EXPECT_TRUE(Near(At(frame, {0, 1.5f, 0}), red));
    EXPECT_TRUE(Near(At(frame, {0, -1.5f, 0}), blue));
    EXPECT_TRUE(Near(frame.Pixel(14, 8), red));
    EXPECT_TRUE(Near(frame.Pixel(14, 40), blue));

    const engine::Texture loose("not_shared", 1, 1);
    EXPECT_EQ(renderer_->Renderer().TextureHandle(loose), nullptr);
}

// The renderer draws the UI toolkit's canvases, images with their textures included.
TEST_F(RenderedFrameTest, CanvasesAreDrawnOverTheScene) {
    auto texture = std::make_shared<engine::Texture>("test_ui_top_red", 1, 8);
    for (int y = 0; y < 8; ++y)
        texture->SetPixel(0, y, y < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    engine::RegisterTexture(texture);
    Load(Box("Box", {0, 0, 0}, R"("#FFFFFF")", {3, 3, 3}) + R"(,
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Picture", "components": [
                {"type": "UiRect", "_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1],
                 "_anchoredPosition": [10, -10], "_sizeDelta": [40, 80]},
                {"type": "Image", "_sprite": "test_ui_top_red"}]}]})");
    const engine::RgbaImage frame = Capture();
    EXPECT_TRUE(Near(frame.Pixel(30, 20), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.Pixel(30, 80), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(frame.Pixel(60, 20), kClear)) << "beside the image";
}

// The shaders are written in the subset GLSL ES 3.00 shares; a GLES context proves it.
TEST(RenderedFrameOnGlesTest, ShadersBuildAndDrawOnOpenGlEs3) {
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 64;
    options.api = engine::GraphicsApi::OpenGLES30;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    std::unique_ptr<engine::SceneRenderer> renderer =
        engine::SceneRenderer::Create(engine::GraphicsApi::OpenGLES30, error);
    ASSERT_TRUE(renderer) << error;

    testing_support::TestWorld world;
    world.LoadText(SceneWith(Box("Box", {0, 0, 0}, R"("#E02020")", {2, 2, 2})));
    world.Scene().Find("Cam")->SetPosition({0, 0, -6});
    world.Step();
    renderer->Render(64, 64);
    const Color center = engine::SceneRenderer::ReadPixels(64, 64).Pixel(32, 32);
    EXPECT_GT(center.r, 2 * center.g);
    EXPECT_GT(center.r, 0.2f);
}

}  // namespace

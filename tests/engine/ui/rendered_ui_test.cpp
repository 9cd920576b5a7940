// Renders the UI sample offscreen and checks that its panel, button, slider and the counter over
// the building site land on the frame, drawn through the UI hooks. Skipped, with the reason,
// where no OpenGL context can be made.

#include <gtest/gtest.h>

#include "engine/localisation/localisation.h"
#include "engine/platform/window.h"
#include "engine/render/render_service.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/need.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 6.0f / 255) {
    const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                              std::fabs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255
           << ") is not within " << tolerance * 255 << " of (" << expected.r * 255 << ", "
           << expected.g * 255 << ", " << expected.b * 255 << ")";
}

class RenderedUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = 640;  // half the reference resolution: the canvas scales by 0.5
        options.height = 360;
        window_ = engine::Window::Open(options, openError_);
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << openError_;
        std::string error;
        renderer_ = engine::RenderService::Create(*window_, error);
        ASSERT_TRUE(renderer_) << error;
        engine::Localisation::Current().SetLanguage("en");
        ASSERT_EQ(world_.Load("samples/ui.scene.json"), "");
        world_.Step();
    }

    // The frame's pixel at the middle of a UI node.
    Color Middle(const engine::RgbaImage& frame, const char* node) {
        const engine::Rect r =
            Need(engine::UiSystem::Current().Find<engine::UiRect>(node), node).ScreenRect();
        return frame.Pixel(static_cast<int>(r.Center().x), static_cast<int>(r.Center().y));
    }

    static inline std::unique_ptr<engine::Window> window_;
    static inline std::string openError_;
    testing_support::TestWorld world_;
    std::unique_ptr<engine::RenderService> renderer_;
};

TEST_F(RenderedUiTest, ThePanelItsWidgetsAndTheSiteCounterAreOnTheFrame) {
    const engine::RgbaImage frame = renderer_->Capture();
    ASSERT_EQ(frame.width, 640);
    // Beside the label, the button is its own orange; the slider's fill and track, the panel.
    const engine::Rect play =
        Need(engine::UiSystem::Current().Find<engine::UiRect>("Play"), "Play").ScreenRect();
    EXPECT_TRUE(
        Near(frame.Pixel(static_cast<int>(play.min.x) + 6, static_cast<int>(play.Center().y)),
             Color::FromRgba8(0xFF, 0x8C, 0x42)));
    EXPECT_TRUE(
        Near(Middle(frame, "HUD/Panel/MusicSlider/Fill"), Color::FromRgba8(0x3B, 0xCE, 0xAC)));
    const engine::Rect panel =
        Need(engine::UiSystem::Current().Find<engine::UiRect>("Panel"), "Panel").ScreenRect();
    // Left of the slider, at the panel's middle height.
    const Color panelColor =
        frame.Pixel(static_cast<int>(panel.min.x) + 6, static_cast<int>(panel.Center().y));
    EXPECT_GT(panelColor.r + panelColor.g + panelColor.b, 2.7f) << "nearly white";
    // The counter over the site: dark, with light text in it.
    const engine::Rect counter =
        Need(engine::UiSystem::Current().Find<engine::UiRect>("Counter"), "Counter").ScreenRect();
    EXPECT_LT(
        frame.Pixel(static_cast<int>(counter.min.x) + 3, static_cast<int>(counter.Center().y)).g,
        0.35f);
    float brightest = 0;
    for (int x = static_cast<int>(counter.min.x); x < static_cast<int>(counter.max.x); ++x)
        brightest = std::max(brightest, frame.Pixel(x, static_cast<int>(counter.Center().y)).g);
    EXPECT_GT(brightest, 0.8f) << "the count's white text";
}

TEST_F(RenderedUiTest, ImagesDrawTheirSpriteThroughTheRenderersTextureHandles) {
    auto texture = std::make_shared<engine::Texture>("ui_test_purple", 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::FromRgba8(120, 30, 200));
    engine::RegisterTexture(texture);
    engine::Image& button = Need(engine::UiSystem::Current().Find<engine::Image>("Play"), "Play");
    button.SetSprite("ui_test_purple");
    button.SetColor(Color::White());  // a sprite is tinted by its image's colour
    const engine::RgbaImage frame = renderer_->Capture();
    const engine::Rect play =
        Need(engine::UiSystem::Current().Find<engine::UiRect>("Play"), "Play").ScreenRect();
    EXPECT_TRUE(
        Near(frame.Pixel(static_cast<int>(play.min.x) + 6, static_cast<int>(play.Center().y)),
             Color::FromRgba8(120, 30, 200)));
}

}  // namespace

/*
 * Checks what the UI asks its painter to draw, as lines of text, with no window opened by the
 * tests. A test loads a scene from JSON into a TestWorld, then Paint() builds the current UI
 * system's frame and passes it to PaintUi, which calls back into the recording painter. Recorded
 * calls become strings in call order, so one comparison covers geometry, colour and sequence. The
 * scene has to be loaded before Paint() runs, and the expected coordinates are those of a 1280 by
 * 720 canvas with y growing downwards.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

// Writes what it is asked to draw; text is 10 pixels a character at any size.
class RecordingPainter final : public engine::UiPainter {
public:
    std::vector<std::string> ops;

    void FillRect(const engine::Rect& r, engine::Color c, float rounding) override {
        // The :g format drops trailing zeros, so whole coordinates read as "440", not
        // "440.000000".
        ops.push_back(fmt::format("rect {} {} round {:g}", R(r), C(c), rounding));
    }
    // The last argument is unnamed and left out of the record, so a change to it would go
    // unnoticed here.
    void DrawImage(const engine::Rect& r, const engine::Texture& t, engine::Vec2 uv0,
                   engine::Vec2 uv1, engine::Color c, float) override {
        ops.push_back(fmt::format("image {} {} uv {:g},{:g}-{:g},{:g} {}", t.Name(), R(r), uv0.x,
                                  uv0.y, uv1.x, uv1.y, C(c)));
    }
    void DrawTriangles(std::span<const engine::UiVertex> v, const engine::Texture*,
                       engine::Color c) override {
        // Three vertices make one triangle, with no sharing between neighbours; only the count is
        // kept, not the positions.
        ops.push_back(fmt::format("triangles {} {}", v.size() / 3, C(c)));
    }
    void DrawLine(engine::Vec2, engine::Vec2, engine::Color, float) override {
        ops.push_back("line");
    }
    void DrawText(engine::Vec2 p, float size, bool bold, std::string_view text,
                  engine::Color c) override {
        ops.push_back(fmt::format("text '{}' at {:g},{:g} size {:g}{} {}", text, p.x, p.y, size,
                                  bold ? " bold" : "", C(c)));
    }
    float TextWidth(float, bool, std::string_view text) override {
        // This counts bytes, so expected text positions work out at 10 pixels a character for
        // ASCII text only.
        return 10.0f * static_cast<float>(text.size());
    }
    void PushClip(const engine::Rect& r) override {
        // A clip equal to the whole canvas is skipped, which is why scenes without a mask expect
        // no clip entries.
        if (!(r == engine::Rect{{0, 0}, {1280, 720}})) ops.push_back("clip " + R(r));
    }
    // The end of a clip leaves no entry, so a record shows which clip was set before a draw but
    // not where it stopped.
    void PopClip() override {}

private:
    static std::string R(const engine::Rect& r) {
        return fmt::format("{:g},{:g}-{:g},{:g}", r.min.x, r.min.y, r.max.x, r.max.y);
    }
    static std::string C(engine::Color c) {
        // Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128,
        // written as 80. Values are expected in 0..1; nothing clamps them.
        const auto b = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
        return fmt::format("#{:02x}{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b), b(c.a));
    }
};

// Each call uses a new painter, so the result holds one frame only.
std::vector<std::string> Paint() {
    RecordingPainter painter;
    engine::PaintUi(engine::UiSystem::Current().BuildFrame(), painter);
    return painter.ops;
}

TEST(UiPaintTest, GraphicsAreDrawnInHierarchyOrderWithGroupAlphaStateTintsAndMasks) {
    testing_support::TestWorld world;
    world.LoadText(
        R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UiRect", "_sizeDelta": [400, 200]},
           {"type": "Image", "_color": "#204080", "_cornerRadius": 8}, {"type": "CanvasGroup", "_alpha": 0.5},
           {"type": "RectMask"}],
         "children": [
          {"name": "Buy", "components": [{"type": "UiRect", "_sizeDelta": [100, 40]}, {"type": "Image"},
             {"type": "Button", "_interactable": false}]},
          {"name": "Label", "components": [{"type": "UiRect", "_sizeDelta": [600, 40]},
             {"type": "Text", "_text": "Speed <color=#00FF00>4</color>", "_fontSize": 20, "_bold": true}]}]}]}]})");
    // The 400 × 200 panel is centred on (640, 360), hence 440..840 by 260..460, and its own mask
    // is set before it is drawn too. The group's alpha of 0.5 reaches the children: the label's
    // white ends in 80, and the disabled button, already about half transparent by its tint, ends
    // in 40. "Speed " is 6 characters, so "4" starts 60 pixels on, at 665.
    EXPECT_EQ(Paint(),
              (std::vector<std::string>{
                  "clip 440,260-840,460",
                  "rect 440,260-840,460 #20408080 round 8",
                  "clip 440,260-840,460",
                  "rect 590,340-690,380 #c7c7c740 round 0",  // disabled tint, half alpha
                  "clip 440,260-840,460",
                  "text 'Speed ' at 605,350 size 20 bold #ffffff80",  // centred in 600, clipped by
                                                                      // the panel
                  "text '4' at 665,350 size 20 bold #00ff0080",
              }));
}

TEST(UiPaintTest, FillsCropTheImageAndARadialFillIsAFan) {
    testing_support::TestWorld world;
    auto texture = std::make_shared<engine::Texture>("bar", 4, 4);
    // The scene below refers to this texture by its name, "bar"; the other images name no sprite
    // and are expected as plain rects or triangles.
    engine::RegisterTexture(texture);
    world.LoadText(
        R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "H", "components": [{"type": "UiRect", "_sizeDelta": [200, 20]},
           {"type": "Image", "_sprite": "bar", "_fillMethod": "Horizontal", "_fillAmount": 0.25}]},
        {"name": "V", "components": [{"type": "UiRect", "_sizeDelta": [20, 200]},
           {"type": "Image", "_fillMethod": "Vertical", "_fillAmount": 0.5}]},
        {"name": "R", "components": [{"type": "UiRect", "_sizeDelta": [100, 100]},
           {"type": "Image", "_fillMethod": "Radial", "_fillAmount": 0.6}]},
        {"name": "Empty", "components": [{"type": "UiRect"},
           {"type": "Image", "_fillMethod": "Radial", "_fillAmount": 0}]}]}]})");
    // A quarter of the 200-pixel bar is 50 pixels, 540..590, and u stops at 0.25 as well, so the
    // picture is cropped rather than squeezed. The radial 0.6 is 216 degrees of a turn; it passes
    // the corners at 45 and 135 degrees, which cuts the fan into three triangles.
    EXPECT_EQ(Paint(), (std::vector<std::string>{
                           "image bar 540,350-590,370 uv 0,0-0.25,1 #ffffffff",
                           "rect 630,360-650,460 #ffffffff round 0",  // the lower half
                           "triangles 3 #ffffffff",  // top-right, right edge, bottom corner passed
                       }))
        << "the empty fill draws nothing";
}

// A closed pop-up is scaled to nothing: its texts draw nothing (the smallest glyph would leave
// a dot at its centre), while a text at a fraction of its size still draws.
TEST(UiPaintTest, ATextScaledToNothingDrawsNothing) {
    testing_support::TestWorld world;
    world.LoadText(
        R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Closed", "scale": [0, 0, 1], "components": [{"type": "UiRect", "_sizeDelta": [200, 40]},
           {"type": "Text", "_text": "gone", "_fontSize": 30, "_outlineWidth": 2,
            "_outlineColor": "#000000"}]},
        {"name": "Opening", "scale": [0.5, 0.5, 1], "components": [{"type": "UiRect", "_sizeDelta": [200, 40]},
           {"type": "Text", "_text": "shown", "_fontSize": 30}]}]}]})");
    const std::vector<std::string> ops = Paint();
    // An assertion that ends the test is needed, as ops[0] is read next. Exactly one entry also
    // means that the closed text's outline drew nothing.
    ASSERT_EQ(ops.size(), 1u) << fmt::format("{}", fmt::join(ops, "; "));
    EXPECT_NE(ops[0].find("'shown'"), std::string::npos) << ops[0];
}

}  // namespace

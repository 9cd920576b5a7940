/*
 * Checks how rich text is split into coloured and bold spans, and how those spans are placed in a
 * box. ParseRichText turns markup into spans, and LayOutText takes spans with a style, a box size
 * and a function that measures text. The tests pass their own Measure, so the expected positions
 * follow from simple arithmetic and not from a real font.
 */
#include <gtest/gtest.h>

#include "engine/ui/text_layout.h"

namespace {

using engine::Color;
using engine::TextSpan;

constexpr Color kWhite = Color::White();
// The named colour "green" is half-bright, 0,128,0, and not 0,255,0.
constexpr Color kGreen = Color::FromRgba8(0, 128, 0);

// The spans are those expected when the base style is white and not bold.
struct MarkupCase {
    const char* text;
    std::vector<TextSpan> spans;
};

// A tag ends a span even if the style stays the same: "a" and "b" are both white and bold, yet
// remain two spans. An unknown colour, a closing tag with no opening one and a tag with no ">" all
// stay in the text.
TEST(RichTextTest, ColourAndBoldTagsSplitTheTextAndOthersShowAsWritten) {
    const MarkupCase cases[] = {
        {"plain", {{"plain", kWhite, false}}},
        {"<color=green>4</color> → <color=#FF000080>5</color>",
         {{"4", kGreen, false},
          {" → ", kWhite, false},
          {"5", Color::FromRgba8(255, 0, 0, 128), false}}},
        {"<b>a<color=\"white\">b</color></b>c",
         {{"a", kWhite, true}, {"b", kWhite, true}, {"c", kWhite, false}}},
        {"<color=nope>x</color> 1 < 2", {{"<color=nope>x</color> 1 < 2", kWhite, false}}},
        {"</b>a<b", {{"</b>a<b", kWhite, false}}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseRichText(c.text, kWhite, false), c.spans);
    }
    EXPECT_EQ(engine::StripRichText("Speed <color=green>{0}</color>"), "Speed {0}");
    // Red itself is opaque, so the 0.5 can only come from the base colour.
    const auto faded = engine::ParseRichText("<color=red>x</color>", Color{1, 1, 1, 0.5f}, false);
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f) << "a fading label fades its coloured words too";
}

// Every character is 10 pixels wide at size 32, and scales with the size.
float Measure(float size, bool /*bold*/, std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte Chinese
    // sign counts as one character.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1.0f : 0.0f;
    return n * 10.0f * size / 32.0f;
}

std::vector<std::string> Lines(const engine::TextLayout& layout) {
    std::vector<std::string> lines;
    // A top-aligned layout starts at y 0, so -1 matches no line and the first span opens an entry
    // before lines.back() is used.
    float y = -1;
    for (const auto& s : layout.spans) {
        if (s.position.y != y) lines.emplace_back();
        y = s.position.y;
        lines.back() += s.text;
    }
    return lines;
}

TEST(TextLayoutTest, LinesWrapAtSpacesOrBetweenCjkSignsAndAreAligned) {
    engine::TextStyle style;
    style.pixelSize = 32;
    style.alignment = engine::TextAnchor::UpperCenter;
    // "aaa bbb" is 70 pixels and fits in 75, while adding " ccc" makes 110; the space at the break
    // is dropped.
    const auto layout =
        engine::LayOutText({{"aaa bbb ccc\nd", kWhite, false}}, style, {75, 200}, Measure);
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"aaa bbb", "ccc", "d"}));
    EXPECT_FLOAT_EQ(layout.spans[0].position.x, 2.5f) << "70 pixels centred in 75";
    EXPECT_FLOAT_EQ(layout.spans[1].position.y, 32.0f);

    // Two signs take 20 of the 25 pixels and a third would need 30, so five signs fall into lines
    // of 2, 2 and 1.
    const auto cjk = engine::LayOutText({{"还需要木板", kWhite, false}}, style, {25, 200}, Measure);
    EXPECT_EQ(Lines(cjk), (std::vector<std::string>{"还需", "要木", "板"}));
}

TEST(TextLayoutTest, TextThatDoesNotFitShrinksAndColouredWordsKeepTheirPlace) {
    engine::TextStyle style;
    style.pixelSize = 32;
    style.alignment = engine::TextAnchor::MiddleLeft;
    // Ten characters take 100 pixels at size 32, so 50 pixels allow size 16 at most; the lower
    // bound catches shrinking much further than needed.
    const auto shrunk =
        engine::LayOutText({{"aaaaaaaaaa", kWhite, false}}, style, {50, 40}, Measure);
    EXPECT_LE(shrunk.pixelSize, 16.0f);
    EXPECT_GT(shrunk.pixelSize, 14.0f);

    style.shrinkToFit = false;
    const auto spans = engine::ParseRichText("Speed <color=green>4</color>", kWhite, false);
    // "Speed " keeps its trailing space and takes 60 pixels, where "4" begins; the caret stands
    // after it, at 70.
    const auto layout = engine::LayOutText(spans, style, {500, 40}, Measure);
    ASSERT_EQ(layout.spans.size(), 2u);
    EXPECT_FLOAT_EQ(layout.spans[1].position.x, 60.0f);
    EXPECT_FLOAT_EQ(layout.spans[1].position.y, 4.0f) << "one 32-pixel line centred in 40";
    EXPECT_FLOAT_EQ(layout.caret.x, 70.0f);
}

}  // namespace

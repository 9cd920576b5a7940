#pragma once
// Rich-text markup and line layout for text labels, independent of any font library: the
// caller supplies how wide a piece of text is.
//
// Markup: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (HTML names such as green, red,
// white) up to </color>, and <b> up to </b>. Tags nest; a tag that is not understood is shown
// as written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumTraits<TextAnchor> {
    static constexpr std::string_view kName = "TextAnchor";
    static constexpr EnumEntry<TextAnchor> kEntries[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

// Splits marked-up text into spans of one style, starting from `color` and `bold`.
std::vector<TextSpan> ParseRichText(std::string_view text, Color color, bool bold);
// The text without its markup (what a player reads).
std::string StripRichText(std::string_view text);

struct TextStyle {
    float pixelSize = 32;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = true;  // make the text smaller until it fits the box
};

struct PlacedSpan {
    Vec2 position;  // top-left corner, relative to the box's top-left corner, in pixels
    std::string text;
    Color color;
    bool bold = false;
};

struct TextLayout {
    std::vector<PlacedSpan> spans;
    float pixelSize = 0;  // after shrinking
    Vec2 caret;           // the top of the line position after the last character
};

using MeasureText = std::function<float(float pixelSize, bool bold, std::string_view text)>;

TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box,
                      const MeasureText& measure);

}  // namespace engine

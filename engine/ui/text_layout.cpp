/*
 * Turns marked-up text into styled pieces with pixel positions. ParseRichText cuts the text into
 * spans of one style; LayOutText splits those into tokens, breaks them into lines, repeats the
 * breaking at smaller sizes while the result does not fit, and then places the lines by alignment.
 * Tokens are views into the spans' strings and pieces are indices into the tokens, so both must
 * stay alive and unchanged until the placing step copies the text out. Nothing is kept between
 * calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a hash form or a colour name, bare or in matching quotes: "#ff8000" gives 255, 128, 0
// with alpha 255. An empty result makes ParseRichText show the whole tag as text.
std::optional<Color> ParseColorValue(std::string_view v) {
    // A lone quote mark is both front and back, so the length test keeps it from counting as a
    // pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        unsigned bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        return Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    std::string lower(v);
    // The cast matters because tolower is undefined for the negative values a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& n : kNamedColors)
        if (n.name == lower)
            return Color::FromRgba8((n.rgb >> 16) & 0xff, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
    return std::nullopt;
}

// Scripts written without spaces between words: a line may break after any of their signs.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef);
}

struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    std::size_t span;
    std::string_view text;
};

// A run of spaces becomes one token, and each sign of a script without spaces becomes a word of
// its own. Tokens never cross spans, so a word whose second half is bold is two Word tokens and a
// line may break between them.
std::vector<Token> Tokenise(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string_view text = spans[s].text;
        std::size_t i = 0;
        while (i < text.size()) {
            char32_t cp;
            std::size_t n = utf8::Decode(text, i, cp);
            if (cp == '\n') {
                tokens.push_back({Token::Kind::Newline, s, text.substr(i, 1)});
                i += 1;
                continue;
            }
            if (cp == ' ' || BreaksAnywhere(cp)) {
                const Token::Kind kind = cp == ' ' ? Token::Kind::Space : Token::Kind::Word;
                std::size_t end = i + n;
                if (cp == ' ')
                    while (end < text.size() && text[end] == ' ') ++end;
                tokens.push_back({kind, s, text.substr(i, end - i)});
                i = end;
                continue;
            }
            std::size_t end = i;
            while (end < text.size()) {
                n = utf8::Decode(text, end, cp);
                if (cp == ' ' || cp == '\n' || BreaksAnywhere(cp)) break;
                end += n;
            }
            tokens.push_back({Token::Kind::Word, s, text.substr(i, end - i)});
            i = end;
        }
    }
    return tokens;
}

struct Piece {
    std::size_t token;
    float x, width;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0;      // without trailing spaces
    float fullWidth = 0;  // with them (where a caret goes)
};

// Fills lines greedily and returns at least one line, even for no tokens. In a box 100 wide, a
// word of 60, a space of 10 and a word of 40 would reach 110, so the second word starts a new line
// and the first line ends at width 60.
std::vector<Line> BreakLines(const std::vector<Token>& tokens, const std::vector<TextSpan>& spans,
                             float size, bool wrap, float boxWidth, const MeasureText& measure) {
    std::vector<Line> lines(1);
    bool wrapped = false;  // the current line began by wrapping
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        if (token.kind == Token::Kind::Newline) {
            lines.emplace_back();
            wrapped = false;
            continue;
        }
        Line* line = &lines.back();
        if (token.kind == Token::Kind::Space && wrapped && line->pieces.empty()) continue;
        const float w = measure(size, spans[token.span].bold, token.text);
        // Only words wrap; spaces may hang over the edge. Requiring a word already on the line
        // keeps a word wider than the box from leaving an empty line before it.
        if (token.kind == Token::Kind::Word && wrap && boxWidth > 0 && line->width > 0 &&
            line->fullWidth + w > boxWidth) {
            // Several space tokens can end a line where spans meet, hence a loop.
            while (!line->pieces.empty() &&
                   tokens[line->pieces.back().token].kind == Token::Kind::Space)
                line->pieces.pop_back();
            line->fullWidth = line->width;
            lines.emplace_back();
            // Growing the vector may move its elements, so the pointer must be taken again.
            line = &lines.back();
            wrapped = true;
        }
        line->pieces.push_back({t, line->fullWidth, w});
        line->fullWidth += w;
        // Trailing spaces raise only the full width, so they do not shift centred or right-aligned
        // text.
        if (token.kind == Token::Kind::Word) line->width = line->fullWidth;
    }
    return lines;
}

// The part of the free width that goes left of a line. It is negative for a line wider than the
// box, so a centred line then sticks out equally on both sides.
float LineOffset(TextAnchor a, float free) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return free * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return free;
        default:
            return 0;
    }
}

float BlockOffset(TextAnchor a, float free) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return free * 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return free;
        default:
            return 0;
    }
}

// Shrinking stops here, but a style that asks for less is laid out at its own size, down to one
// pixel.
constexpr float kMinPixelSize = 6.0f;

}  // namespace

// Open colours form a stack with the label's own colour at the bottom, and bold is a depth count,
// so nested tags restore the outer style. Tags left open last to the end of the text.
std::vector<TextSpan> ParseRichText(std::string_view text, Color color, bool bold) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors{color};
    int boldDepth = 0;
    std::string current;
    // Must run before the colour stack or bold depth changes, because it gives the collected text
    // the style in force at that moment.
    const auto flush = [&] {
        if (current.empty()) return;
        spans.push_back({std::move(current), colors.back(), bold || boldDepth > 0});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // In "a < b <b>c" the first bracket pairs with the only closing one and gives no known
            // tag. Just that bracket is then copied and the scan goes on behind it, so the real
            // tag is still found.
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool understood = true;
                if (tag.starts_with("color=")) {
                    if (auto c = ParseColorValue(tag.substr(6))) {
                        flush();
                        c->a *= color.a;  // a fading label fades its coloured words too
                        colors.push_back(*c);
                    } else {
                        understood = false;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    understood = false;
                }
                if (understood) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return spans;
}

// Uses the same parser as drawing, so tags that would be shown as written stay in the plain text
// too.
std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextSpan& s : ParseRichText(text, Color::White(), false)) plain += s.text;
    return plain;
}

TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box,
                      const MeasureText& measure) {
    const std::vector<Token> tokens = Tokenise(spans);
    float size = std::max(style.pixelSize, 1.0f);
    std::vector<Line> lines;
    // Lines are broken afresh at each size, since smaller words may share a line. A size of 40
    // goes to 36, then 32.4; from 100 the attempt limit ends the loop near 8, above the minimum.
    for (int attempt = 0;; ++attempt) {
        lines = BreakLines(tokens, spans, size, style.wrap, box.x, measure);
        float widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        const float height = static_cast<float>(lines.size()) * size * style.lineSpacing;
        // A box side of zero or less sets no limit. The half pixel lets a line that is over by
        // mere rounding count as fitting.
        const bool fits =
            (box.x <= 0 || widest <= box.x + 0.5f) && (box.y <= 0 || height <= box.y + 0.5f);
        if (fits || !style.shrinkToFit || size <= kMinPixelSize || attempt >= 24) break;
        size = std::max(kMinPixelSize, size * 0.9f);
    }

    TextLayout layout;
    layout.pixelSize = size;
    const float lineHeight = size * style.lineSpacing;
    const float top =
        BlockOffset(style.alignment, box.y - static_cast<float>(lines.size()) * lineHeight);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float left = LineOffset(style.alignment, box.x - line.width);
        const float y = top + static_cast<float>(li) * lineHeight;
        // Reset for each line, so the append below extends a span placed on this line.
        // Neighbouring tokens of one span become a single placed span, starting at the first
        // token's position.
        std::size_t lastSpan = SIZE_MAX;
        for (const Piece& piece : line.pieces) {
            const Token& token = tokens[piece.token];
            if (token.span == lastSpan) {
                layout.spans.back().text += token.text;
                continue;
            }
            lastSpan = token.span;
            layout.spans.push_back({{left + piece.x, y},
                                    std::string(token.text),
                                    spans[token.span].color,
                                    spans[token.span].bold});
        }
        // The full width includes trailing spaces, so the caret moves when a space is typed.
        if (li + 1 == lines.size()) layout.caret = {left + line.fullWidth, y};
    }
    return layout;
}

}  // namespace engine

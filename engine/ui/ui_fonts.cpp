/*
 * Loads the regular and bold UI fonts into a Dear ImGui atlas, baking only chosen signs.
 * AddUiFonts first collects the glyph ranges, then loads both faces with them and stores the
 * pointers in one shared state that UiFont reads. UiFont therefore returns null until AddUiFonts
 * has run, and its fonts belong to the atlas, so they last no longer than it does.
 */
#include "engine/ui/ui_fonts.h"

#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/runtime/engine.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kChinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Glyphs are baked at this pixel height and scaled for other sizes.
constexpr float kBakeSize = 48.0f;

struct FontState {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    // Glyph ranges must outlive the atlas build.
    ImVector<ImWchar> western, chinese;
};

FontState& State() {
    static FontState state;
    return state;
}

bool IsChinese(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef);
}

// Every sign of every table, split into what DejaVu covers and what the CJK font covers.
void BuildRanges(ImFontAtlas& atlas, FontState& s) {
    // Without an engine only the fixed ranges are baked. Text from outside the tables may hold
    // signs that were not baked, and those are drawn as boxes.
    const std::string texts =
        Engine::HasCurrent() ? Localisation::Current().AllTexts() : std::string();
    ImFontGlyphRangesBuilder western, chinese;
    western.AddRanges(atlas.GetGlyphRangesCyrillic());  // includes the default Latin ranges
    western.AddText("\u25A1\u2192\u2026$");             // the box drawn for missing signs
    for (std::size_t i = 0; i < texts.size();) {
        char32_t c = 0;
        i += utf8::Decode(texts, i, c);
        if (IsChinese(c))
            chinese.AddChar(static_cast<ImWchar>(c));
        else if (c <= 0xffff)
            western.AddChar(static_cast<ImWchar>(c));
    }
    // BuildRanges appends, so without clearing, a second call would leave the old list and its end
    // marker in front of the new one.
    s.western.clear();
    s.chinese.clear();
    western.BuildRanges(&s.western);
    chinese.BuildRanges(&s.chinese);
}

ImFont* AddFace(ImFontAtlas& atlas, const char* file, FontState& s, bool withChinese) {
    if (!std::filesystem::exists(file)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    ImFont* font = atlas.AddFontFromFileTTF(file, kBakeSize, &config, s.western.Data);
    // An empty range list still holds its closing zero, so a size of 1 means no Chinese signs.
    if (font && withChinese && s.chinese.Size > 1) {
        ImFontConfig merge;
        // Merging adds the glyphs to the font added just before, so this must directly follow it,
        // and the returned pointer is not needed.
        merge.MergeMode = true;
        merge.OversampleH = 1;
        atlas.AddFontFromFileTTF(kChinese, kBakeSize, &merge, s.chinese.Data);
    }
    return font;
}

}  // namespace

void AddUiFonts(ImFontAtlas& atlas) {
    FontState& s = State();
    BuildRanges(atlas, s);
    const bool chinese = std::filesystem::exists(kChinese);
    if (!chinese && s.chinese.Size > 1)
        log::Warn("UI: no Chinese font ({} from fonts-wqy-microhei); Chinese text shows as boxes",
                  kChinese);
    s.regular = AddFace(atlas, kRegular, s, chinese);
    s.bold = AddFace(atlas, kBold, s, chinese);
    if (!s.regular) {
        log::Error("UI: the font {} (fonts-dejavu-core) is missing; using Dear ImGui's own",
                   kRegular);
        s.regular = atlas.AddFontDefault();
    }
    // Comes after the regular fallback, so bold text gets that font too.
    if (!s.bold) s.bold = s.regular;
}

ImFont* UiFont(bool bold) {
    return bold ? State().bold : State().regular;
}

}  // namespace engine

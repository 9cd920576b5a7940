// The only translation unit that draws UI with Dear ImGui.
#include "engine/ui/ui_draw.h"

#include <imgui.h>

#include <cfloat>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

// Created on first use, so it can be set during start-up in whatever order; it is empty until
// then, and Handle answers null.
TextureHandleProvider& Provider() {
    static TextureHandleProvider provider;
    return provider;
}

ImVec2 V(Vec2 v) {
    return {v.x, v.y};
}

ImU32 Pack(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Signs missing from every font are replaced by a box, each reported once.
constexpr std::string_view kBox = "\u25A1";

// Lives for one DrawUi call and writes straight into the given list. Measuring and drawing both go
// through Printable, so the layout reserves room for the boxes that replace missing signs.
class ImGuiPainter final : public UiPainter {
public:
    explicit ImGuiPainter(ImDrawList& list) : list_(list) {}

    void FillRect(const Rect& r, Color c, float rounding) override {
        list_.AddRectFilled(V(r.min), V(r.max), Pack(c), rounding);
    }

    void DrawImage(const Rect& r, const Texture& texture, Vec2 uv0, Vec2 uv1, Color c,
                   float rounding) override {
        void* handle = Handle(texture);
        if (!handle) return FillRect(r, c, rounding);
        if (rounding > 0)
            list_.AddImageRounded(handle, V(r.min), V(r.max), V(uv0), V(uv1), Pack(c), rounding);
        else
            list_.AddImage(handle, V(r.min), V(r.max), V(uv0), V(uv1), Pack(c));
    }

    void DrawTriangles(std::span<const UiVertex> vertices, const Texture* texture,
                       Color c) override {
        void* handle = texture ? Handle(*texture) : nullptr;
        const ImU32 col = Pack(c);
        if (!handle) {
            // Stops before an incomplete last triangle: 7 vertices draw two triangles.
            for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
                list_.AddTriangleFilled(V(vertices[i].position), V(vertices[i + 1].position),
                                        V(vertices[i + 2].position), col);
            return;
        }
        // Rounded down to whole triangles, so 8 vertices give 6.
        const int count = static_cast<int>(vertices.size() / 3 * 3);
        list_.PushTextureID(handle);
        // The texture is pushed first because that may start a new draw command, and the reserved
        // room counts towards the current one. PrimVtx writes one vertex and one index, so both
        // counts are equal and the loop must fill them exactly.
        list_.PrimReserve(count, count);
        for (int i = 0; i < count; ++i) {
            const UiVertex& v = vertices[static_cast<std::size_t>(i)];
            list_.PrimVtx(V(v.position), V(v.uv), col);
        }
        list_.PopTextureID();
    }

    void DrawLine(Vec2 a, Vec2 b, Color c, float thickness) override {
        list_.AddLine(V(a), V(b), Pack(c), thickness);
    }

    void DrawText(Vec2 topLeft, float pixelSize, bool bold, std::string_view text,
                  Color c) override {
        ImFont* font = UiFont(bold);
        if (!font) return;
        const std::string& shown = Printable(*font, text);
        list_.AddText(font, pixelSize, V(topLeft), Pack(c), shown.data(),
                      shown.data() + shown.size());
    }

    float TextWidth(float pixelSize, bool bold, std::string_view text) override {
        ImFont* font = UiFont(bold);
        if (!font) return 0;
        const std::string& shown = Printable(*font, text);
        return font->CalcTextSizeA(pixelSize, FLT_MAX, 0, shown.data(), shown.data() + shown.size())
            .x;
    }

    // The last argument intersects the new clip with the current one, so an inner clip cannot show
    // anything outside its outer one.
    void PushClip(const Rect& r) override { list_.PushClipRect(V(r.min), V(r.max), true); }
    void PopClip() override { list_.PopClipRect(); }

private:
    static void* Handle(const Texture& texture) {
        return Provider() ? Provider()(texture) : nullptr;
    }

    // The result lives in a buffer that the next call overwrites, so it must be used before then.
    // The buffer keeps its memory between calls on one painter.
    const std::string& Printable(const ImFont& font, std::string_view text) {
        // Shared by all painters, since a painter lasts only one call and would otherwise warn
        // again every frame.
        static std::set<char32_t> reported;
        shown_.clear();
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp = 0;
            const std::size_t n = utf8::Decode(text, i, cp);
            // Line breaks pass without a glyph. Signs above U+FFFF are boxed without a lookup,
            // because the cast to a 16-bit ImWchar would turn them into other signs.
            const bool known =
                cp == '\n' || (cp <= 0xffff && font.FindGlyphNoFallback(static_cast<ImWchar>(cp)));
            if (known) {
                shown_.append(text.substr(i, n));
            } else {
                if (reported.insert(cp).second)
                    log::Warn("UI: no font has the sign U+{:04X}; it is drawn as a box",
                              static_cast<unsigned>(cp));
                shown_.append(kBox);
            }
            i += n;
        }
        return shown_;
    }

    ImDrawList& list_;
    std::string shown_;
};

}  // namespace

// Draws nothing when there is no UI system.
void DrawUi(ImDrawList& list, Vec2 screen) {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    ImGuiPainter painter(list);
    PaintUi(ui->CurrentFrame(screen), painter);
}

void SetTextureHandleProvider(TextureHandleProvider provider) {
    Provider() = std::move(provider);
}

}  // namespace engine

// Finding the opaque rectangle that hides a whole screen in Dear ImGui draw data, and dropping
// what it hides: built on the CPU, no window or GPU needed.

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <optional>

#include "engine/render/ui_cover.h"

namespace {

constexpr float kWidth = 320;
constexpr float kHeight = 480;
constexpr ImU32 kDim = IM_COL32(20, 14, 11, 255);
constexpr ImU32 kPanel = IM_COL32(46, 74, 122, 255);
// Made-up ids: nothing is drawn with them, so they only have to differ from each other.
const auto kFont = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(1));
const auto kPicture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(2));

void Panel(ImDrawList& list) {
    list.AddRectFilled({40, 60}, {280, 300}, kPanel, 12);
    list.AddText({50, 70}, IM_COL32_WHITE, "Reward");
}

// One frame to draw and the colour of the covering rectangle expected from it, or nullopt where no
// cover may be found and the whole drawing must stay.
struct Case {
    const char* name;
    // Draws the frame; calls `after` where the drawing that must stay begins.
    std::function<void(ImDrawList&, const std::function<void()>& after)> draw;
    std::optional<ImU32> cover;
};

class UiCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing a settings file during the test.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called to build the font atlas, which NewFrame needs; the pixels themselves go unused.
        // The atlas gets its id before the first frame so that fills and text carry kFont in their
        // commands.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.Fonts->SetTexID(kFont);
    }
    void TearDown() override { ImGui::DestroyContext(); }
};

TEST_F(UiCoverTest, AnOpaqueRectangleOverTheWholeScreenDropsWhatItHides) {
    const Case cases[] = {
        {"a dim layer under a panel",
         [](ImDrawList& list, auto after) {
             Panel(list);  // the HUD, hidden
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
             after();
             Panel(list);
         },
         kDim},
        {"larger than the screen",
         [](ImDrawList& list, auto after) {
             list.AddRectFilled({-8, -8}, {kWidth + 8, kHeight + 8}, kDim);
             after();
             Panel(list);
         },
         kDim},
        {"the later of two",
         [](ImDrawList& list, auto after) {
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kPanel);
             Panel(list);
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
             after();
             Panel(list);
         },
         kDim},
        {"after pictures, with a picture over it",
         [](ImDrawList& list, auto after) {
             // The change of texture splits the list into several commands, so the cover lies
             // partway through one: earlier commands must go entirely and that one must lose only
             // its front.
             list.AddImage(kPicture, {0, 0}, {64, 64});
             Panel(list);
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
             after();
             list.AddImage(kPicture, {10, 10}, {74, 74});
             Panel(list);
         },
         kDim},
        {"nothing drawn over it",
         [](ImDrawList& list, auto after) {
             Panel(list);
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
             // The mark falls at the end of the list, so no indices may remain, yet the cover's
             // colour is still reported.
             after();
         },
         kDim},
        {"translucent: the world shows through",
         [](ImDrawList& list, auto after) {
             // In the rows without a cover the mark comes first, at index 0, so dropping anything
             // at all fails the row.
             after();
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, IM_COL32(20, 14, 11, 254));
         },
         std::nullopt},
        {"a pixel short of the right edge",
         [](ImDrawList& list, auto after) {
             after();
             list.AddRectFilled({0, 0}, {kWidth - 1, kHeight}, kDim);
         },
         std::nullopt},
        {"a pixel short of the top edge",
         [](ImDrawList& list, auto after) {
             after();
             list.AddRectFilled({0, 1}, {kWidth, kHeight}, kDim);
         },
         std::nullopt},
        {"rounded corners leave the world in the corners",
         [](ImDrawList& list, auto after) {
             after();
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim, 16);
         },
         std::nullopt},
        {"clipped to part of the screen",
         [](ImDrawList& list, auto after) {
             after();
             // The rectangle's corners still span the screen; only the command's clip rectangle
             // shows that the lower half stays uncovered.
             list.PushClipRect({0, 0}, {kWidth, kHeight / 2});
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
             list.PopClipRect();
         },
         std::nullopt},
        {"a picture over the whole screen may be see-through",
         [](ImDrawList& list, auto after) {
             after();
             list.AddImage(kPicture, {0, 0}, {kWidth, kHeight});
         },
         std::nullopt},
        {"after a draw callback",
         [](ImDrawList& list, auto after) {
             after();
             // The rectangle is the one that covers in the first row; the callback ahead of it is
             // what rules it out here.
             list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
             list.AddRectFilled({0, 0}, {kWidth, kHeight}, kDim);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        int keptFrom = -1;
        // Indices are only appended while drawing, so the buffer's size at the mark is the offset
        // of the first index that must stay.
        c.draw(list, [&] { keptFrom = list.IdxBuffer.Size; });
        ImGui::Render();
        ImDrawData& data = *ImGui::GetDrawData();
        ASSERT_EQ(data.CmdListsCount, 1);
        // Taken before the drop, so the expected count does not depend on what the call does to
        // the buffer.
        const int drawn = list.IdxBuffer.Size;

        // Edits the draw data in place, which is why the loop below can read the result from the
        // same list. ImGui fills plain shapes from the white pixel of the font atlas, so the font
        // id together with that position tells a solid colour from a glyph or a picture.
        const std::optional<ImU32> cover = engine::DropCoveredDrawing(
            data, {kWidth, kHeight}, {kFont, ImGui::GetIO().Fonts->TexUvWhitePixel});
        EXPECT_EQ(cover, c.cover);
        // What stays is exactly what was drawn from the mark on, in the same order.
        int kept = 0, next = keptFrom;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Emptied commands and callbacks draw no indices and would break the chain of offsets.
            if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
            EXPECT_EQ(static_cast<int>(cmd.IdxOffset), next);
            next = static_cast<int>(cmd.IdxOffset + cmd.ElemCount);
            kept += static_cast<int>(cmd.ElemCount);
        }
        // The offsets alone would miss a lost tail. A plain rectangle has 6 indices: the
        // translucent row has its mark at 0 and must keep 6 - 0 = 6.
        EXPECT_EQ(kept, drawn - keptFrom);
    }
}

}  // namespace

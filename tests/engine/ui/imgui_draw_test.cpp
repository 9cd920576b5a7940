/*
 * Checks that the UI fonts hold the glyphs the localisation tables need, and that drawing a sample
 * scene fills an ImGui draw list and logs one warning for a sign the fonts lack. The fixture opens
 * an ImGui frame before a test and closes it after, so the test body can draw at once. The world
 * loads the scene, DrawUi turns it into vertices, and the test reads the vertex count and the log.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

// A Dear ImGui context with the UI fonts, built on the CPU: no window or GPU needed.
class ImGuiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // With no file name, ImGui neither loads nor saves window settings, so runs cannot affect
        // each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        engine::AddUiFonts(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the atlas, which has to happen before NewFrame; the pixels
        // themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    // The plain lookup would return the fallback glyph for a missing sign, and the test could not
    // tell the two apart.
    static bool Has(const ImFont& font, char32_t c) {
        return font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
    }

    testing_support::TestWorld world;
};

TEST_F(ImGuiDrawTest, TheFontsCarryTheSignsOfEveryTable) {
    const ImFont* regular = engine::UiFont(false);
    const ImFont* bold = engine::UiFont(true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, regular) << "DejaVu Sans Bold is installed";
    for (char32_t c : {U'A', U'ж', U'Ж', U'→', U'□'})
        EXPECT_TRUE(Has(*regular, c)) << static_cast<int>(c);
    // 还需要 ("Need more") and 设置 ("Settings") come from the Chinese table.
    for (char32_t c : {U'还', U'需', U'要', U'设', U'置'})
        EXPECT_TRUE(Has(*regular, c)) << static_cast<int>(c);
    EXPECT_FALSE(Has(*regular, U'龘')) << "only the signs the tables use are baked";
}

TEST_F(ImGuiDrawTest, TheSampleDrawsIntoTheListAndUnknownSignsBecomeBoxes) {
    engine::Localisation::Current().SetLanguage("zh");
    ASSERT_EQ(world.Load("samples/ui.scene.json"), "");
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    engine::DrawUi(list, {1280, 720});
    const int drawn = list.VtxBuffer.Size;
    EXPECT_GT(drawn, 500) << "panel, slider, button, labels, joystick, counter";

    // Static, so the lambda can use it without a capture.
    static std::vector<std::string> warnings;
    engine::log::SetObserver(
        [](engine::log::Level level, std::string_view line, void*) {
            if (level == engine::log::Level::Warn) warnings.emplace_back(line);
        },
        nullptr);
    engine::UiSystem::Current().FindText("Count")->SetText("龘龘");
    // The unknown sign stands twice in the text and is drawn twice, yet one warning is expected.
    engine::DrawUi(list, {1280, 720});
    engine::DrawUi(list, {1280, 720});
    ASSERT_EQ(warnings.size(), 1u) << "reported once";
    EXPECT_NE(warnings[0].find("U+9F98"), std::string::npos) << warnings[0];
}

}  // namespace

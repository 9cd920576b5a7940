/*
 * Runs one Dear ImGui context for drawing only. Create sets up the context, fonts and backends;
 * each frame Build records the canvases and hooks into the background draw list, and Draw sends
 * the result to OpenGL. Build also drops whatever a full-screen opaque rectangle hides and reports
 * that colour. The built_ flag ties the two together, so Draw does nothing unless Build made lists
 * since the last Draw.
 */
#include "engine/render/ui_overlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/platform/frame_hooks.h"
#include "engine/render/ui_cover.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"

namespace engine {

std::unique_ptr<UiOverlay> UiOverlay::Create(Window& window, std::string& error) {
    if (ImGui::GetCurrentContext()) {
        error = "a Dear ImGui context already exists; one UI overlay at a time";
        return nullptr;
    }
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    AddUiFonts(*io.Fonts);
    FrameHooks::RunPendingFontSetup(*io.Fonts);
    const bool gles = window.Api() == GraphicsApi::OpenGLES30;
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.NativeWindow()),
                                      window.NativeContext()) ||
        !ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
        error = "the Dear ImGui SDL2/OpenGL3 backends did not start";
        ImGui::DestroyContext();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<UiOverlay>(new UiOverlay());
}

UiOverlay::~UiOverlay() {
    // The backends go before the context because their shutdown still works on it.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    FrameHooks::MarkFontsUnset();
}

std::optional<Color> UiOverlay::Build(int width, int height) {
    built_ = UiSystem::Find() || FrameHooks::HasUiDrawHooks();
    if (!built_) return std::nullopt;
    ImGuiIO& io = ImGui::GetIO();
    // The hooks run even before the first atlas exists, since the call stands left of the &&. This
    // must come before ImGui::NewFrame, which locks the atlas until the frame ends.
    if (FrameHooks::RunPendingFontSetup(*io.Fonts) && fontsBuilt_) {
        // A font hook added after the atlas was built: build it again with its fonts.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();  // builds the atlas the first time
    fontsBuilt_ = true;
    ImGui_ImplSDL2_NewFrame();
    // Draw lists are in pixels, like engine::Screen and Camera::WorldToScreenPoint.
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    // The SDL2 backend has just written the window's own size and scale here, so these lines must
    // stay between its NewFrame and ImGui::NewFrame.
    io.DisplaySize = ImVec2(size.x, size.y);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Canvases first, so that what the hooks draw lies on top of them.
    DrawUi(list, size);
    FrameHooks::DrawUi(list, size);
    ImGui::Render();
    const WhiteTexel white{io.Fonts->TexID, io.Fonts->TexUvWhitePixel};
    const std::optional<ImU32> cover =
        DropCoveredDrawing(*ImGui::GetDrawData(), ImVec2(size.x, size.y), white);
    if (!cover) return std::nullopt;
    // Takes one byte out of the packed colour: with ImGui's default layout, 0xFF0000FF gives red
    // 255, green 0 and blue 0. Alpha is left out because a cover is always opaque.
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>((*cover >> shift) & 0xFF);
    };
    return Color::FromRgba8(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT),
                            channel(IM_COL32_B_SHIFT));
}

void UiOverlay::Draw() {
    if (built_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    built_ = false;
}

}  // namespace engine

#pragma once
// Draws the engine's scenes (the active one and the objects kept across loads) from the main
// camera with OpenGL: the sun's shadow map first, then opaque batches, then transparent ones
// back to front. It only reads the scenes. Needs a current GL context (a Window).

#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/render_quality.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"

namespace engine {

struct RenderStats {
    std::size_t instances = 0;  // objects drawn, counting each material once
    std::size_t drawCalls = 0;  // in the camera's view, shadow pass excluded
    std::size_t shadowCasters = 0;
};

struct RenderSettings {
    // How edges are smoothed, the world's size against the window's, the shadows' filtering,
    // where light is worked out; each Auto chooses by what the GL can afford (render_quality.h).
    AntiAliasing antiAliasing = AntiAliasing::Auto;
    float renderScale = kAutoRenderScale;
    ShadowQuality shadows = ShadowQuality::Auto;
    Lighting lighting = Lighting::Auto;
    // Samples a pixel when multisampling.
    int samples = 4;
    // Grass grown by compute shaders where the context has OpenGL 4.3; false keeps to the
    // shell path that every context runs (the same picture).
    bool grassCompute = true;
};

class SceneRenderer {
public:
    // Null with the reason when the shaders do not build on this context.
    static std::unique_ptr<SceneRenderer> Create(GraphicsApi api, std::string& error,
                                                 RenderSettings settings = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the window's framebuffer, `width` × `height` pixels.
    void Render(int width, int height);
    // Fills the window's framebuffer with one colour instead, for a frame whose UI hides the
    // whole scene; the stats then count nothing drawn.
    void Clear(int width, int height, Color color);
    const RenderStats& LastStats() const;

    // The window's framebuffer as it is now, top row first.
    static RgbaImage ReadPixels(int width, int height);
    // What this renderer spends on a frame: what each Auto came to on this GL, or what was asked.
    const RenderQuality& QualityInUse() const;
    // Whether grass is grown by compute shaders on this context.
    bool GrassUsesCompute() const;
    // Waits until everything submitted has been drawn (for timing frames).
    static void Finish();

    // The GPU copy of a texture, current with its pixels, as a Dear ImGui texture id for UI
    // images; null for a texture no TextureRef owns.
    void* TextureHandle(const Texture& texture);

private:
    struct Impl;
    explicit SceneRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// The scene drawn into a single-sampled colour texture, perhaps smaller than the window, then
// copied into the window's framebuffer by one full-screen pass that scales it up with bilinear
// reads. The pass either copies (one read a pixel) or smooths edges on the way: it finds them
// from the contrast of luma between a pixel and its diagonal neighbours and blends along them
// (the cheap console variant of FXAA: seven texture reads a pixel, no search along the edge),
// a tenth of multisampling's cost on a software rasteriser.

#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine::gl {

class ShaderProgram;

class SceneTarget {
public:
    // Null with the reason when the shader does not build on this context.
    static std::unique_ptr<SceneTarget> Create(GraphicsApi api, std::string& error);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the scene's target, remade at this size when the size changed. False when the
    // driver refuses it; the caller then draws into the window's framebuffer directly.
    bool Bind(int width, int height);
    // Draws the picture into the window's framebuffer, `width` × `height` pixels, smoothed or
    // copied.
    void Apply(int width, int height, bool smooth) const;

private:
    SceneTarget() = default;
    void Release();

    std::unique_ptr<ShaderProgram> smooth_;
    std::unique_ptr<ShaderProgram> copy_;
    int texelLocation_ = -1;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
    bool warned_ = false;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned emptyVertexArray_ = 0;
};

}  // namespace engine::gl

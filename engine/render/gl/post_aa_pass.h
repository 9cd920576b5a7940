#pragma once
// Post-process anti-aliasing: the scene is drawn into a single-sampled colour texture, then one
// full-screen pass finds edges from the contrast of luma between a pixel and its diagonal
// neighbours and blends along them into the window's framebuffer (the cheap console variant of
// FXAA: seven texture reads a pixel, no search along the edge). A tenth of multisampling's cost
// on a software rasteriser.

#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace engine::gl {

class ShaderProgram;

class PostAaPass {
public:
    // Null with the reason when the shader does not build on this context.
    static std::unique_ptr<PostAaPass> Create(GraphicsApi api, std::string& error);
    ~PostAaPass();
    PostAaPass(const PostAaPass&) = delete;
    PostAaPass& operator=(const PostAaPass&) = delete;

    // Binds the scene's target, remade at this size when the size changed. False when the
    // driver refuses it; the caller then draws into the window's framebuffer directly.
    bool Bind(int width, int height);
    // Draws the smoothed picture into the window's framebuffer.
    void Apply() const;

private:
    PostAaPass() = default;
    void Release();

    std::unique_ptr<ShaderProgram> program_;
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

#pragma once
// The multisampled colour and depth buffers the scene is drawn into, then resolved into the
// window's framebuffer: smooth edges on any window, desktop or offscreen.

namespace engine::gl {

class RenderTarget {
public:
    explicit RenderTarget(int samples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the target, remade at this size when the size changed. False when the driver
    // refuses it; the caller then draws into the window's framebuffer directly.
    bool Bind(int width, int height);
    // Copies the smoothed picture into the window's framebuffer.
    void Resolve() const;

private:
    void Release();

    int samples_;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
    bool warned_ = false;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine::gl

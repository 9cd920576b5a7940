/*
 * Draws the scene into multisampled renderbuffers and has the driver average the samples when
 * copying them to the window. The constructor fixes the sample count, Bind makes or reuses the
 * buffers for a size, and Resolve is called after the scene is drawn, provided Bind returned true.
 */
#include "engine/render/gl/render_target.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/base/log.h"

namespace engine::gl {

RenderTarget::RenderTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 samples where the driver allows 4 gives 4. A result below 2 turns the target
    // off in Bind.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
}

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

bool RenderTarget::Bind(int width, int height) {
    if (samples_ < 2) {
        // Straight into the window; the shadow pass may have left its own target bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // Runs on a size change alone, and a refused size is remembered too, so it is not allocated
    // again each frame.
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_ && !warned_) {
            log::Warn("no {}x multisampled target at {}x{}; edges will be jagged", samples_, width,
                      height);
            warned_ = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // An incomplete framebuffer cannot be drawn into, so the binding falls back to the window.
    if (!complete_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete_;
}

void RenderTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples requires both rectangles to be the same size, so this cannot scale. Depth
    // is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl

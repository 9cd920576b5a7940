/*
 * Lets the scene be drawn at its own size into a texture and then stretched over the window, with
 * or without edge smoothing. Create builds both programs up front, so smoothing can be switched
 * from one frame to the next. Each frame calls Bind with the scene's size, draws, and then calls
 * Apply with the window's size if Bind returned true. The stored width_ and height_ are the
 * scene's size, never the window's.
 */
#include "engine/render/gl/scene_target.h"

#include <epoxy/gl.h>

#include "engine/base/log.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {
namespace {

// One triangle covering the screen, made from the vertex index: no vertex buffer.
constexpr std::string_view kVertex = R"glsl(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// Scaling comes from the texture's linear filter; the shader itself just samples once and forces
// alpha to 1.
constexpr std::string_view kCopyFragment = R"glsl(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)glsl";

// The blur's length depends on the edge's shape. If one corner has luma 0.8 and the other three
// 0.2, dir is (0.6, -0.6) or its like, reduce is about 0.044 and the scale about 1.55, giving
// roughly 0.93 texels on each axis. On a straight horizontal or vertical edge the smaller
// component is near zero, so the scale grows and the clamp at 4 texels takes over. The lower bound
// of 1/128 on reduce keeps the division finite in black areas.
constexpr std::string_view kSmoothFragment = R"glsl(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 centre = texture(uScene, vUv).rgb;
    float lumaNW = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float lumaNE = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float lumaSW = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float lumaSE = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lumaM = Luma(centre);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    // Flat areas (most of the picture) keep their pixel and cost five reads.
    if (lumaMax - lumaMin < max(0.05, lumaMax * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    // Across the edge is the luma gradient; the blur runs along it, perpendicular to that.
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                                    texture(uScene, vUv + dir * 0.5).rgb);
    float lumaFar = Luma(far);
    fragColor = vec4(lumaFar < lumaMin || lumaFar > lumaMax ? near : far, 1.0);
}
)glsl";

}  // namespace

// Both programs must build; if either fails, the other is freed with the pass and error holds the
// reason.
std::unique_ptr<SceneTarget> SceneTarget::Create(GraphicsApi api, std::string& error) {
    std::unique_ptr<SceneTarget> pass(new SceneTarget());
    pass->smooth_ = ShaderProgram::Build(api, "SceneSmooth", kVertex, kSmoothFragment, error);
    if (!pass->smooth_) return nullptr;
    pass->copy_ = ShaderProgram::Build(api, "SceneCopy", kVertex, kCopyFragment, error);
    if (!pass->copy_) return nullptr;
    // Looked up in the smoothing program, since the copy shader has no such uniform. The number
    // means nothing to the other program.
    pass->texelLocation_ = pass->smooth_->Location("uTexel");
    // Uniform values belong to one program, so each needs its sampler pointed at unit 0, the unit
    // Apply binds the texture to. The last program stays in use afterwards.
    for (const ShaderProgram* program : {pass->smooth_.get(), pass->copy_.get()}) {
        program->Use();
        glUniform1i(program->Location("uScene"), 0);
    }
    // Has no attributes; it exists because core profiles demand a bound vertex array for any draw.
    glGenVertexArrays(1, &pass->emptyVertexArray_);
    return pass;
}

// The GL context must still be current here and while the two programs are destroyed after it.
SceneTarget::~SceneTarget() {
    Release();
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Safe to repeat, because the names return to zero. Bind calls it before making new buffers, so
// the old ones do not leak.
void SceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

// Takes the scene's size, which may differ from the window's, and leaves setting the matching
// viewport to the caller. After a refusal the same size returns false again without a new attempt.
bool SceneTarget::Bind(int width, int height) {
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Linear filtering: the half-texel reads average two pixels each for free, and a scene
        // smaller than the window scales up smoothly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Edge pixels sample beyond the texture, both in the filter and in the smoothing; clamping
        // repeats the border rather than wrapping to the far side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // The driver's verdict is kept in complete_, so later frames of the same size skip the
        // check.
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete_ && !warned_) {
            log::Warn(
                "no scene target at {}x{}; the world is drawn at the window's size, unsmoothed",
                width, height);
            warned_ = true;
        }
    }
    // On refusal this selects the window's framebuffer, so the caller can go on drawing either
    // way.
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
    return complete_;
}

// Needs a preceding Bind that returned true, as color_ is read here. It leaves the window bound,
// its viewport set, and depth test, culling and blending off, which suits drawing on top in 2D but
// not another 3D scene.
void SceneTarget::Apply(int width, int height, bool smooth) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The smoothing reads its neighbours a texel of the scene apart, whatever the window's size.
    (smooth ? smooth_ : copy_)->Use();
    // Set on each call because the scene may have been resized since the last one. A scene 960
    // wide gives a step of 1/960 even in a window 1920 wide.
    if (smooth)
        glUniform2f(texelLocation_, 1.0f / static_cast<float>(width_),
                    1.0f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(emptyVertexArray_);
    // Corners at 0 and 2 become clip positions -1 and 3, so the triangle overshoots the screen,
    // and clipping leaves uv running from 0 to 1 across it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine::gl

/*
 * Gives the scene an offscreen colour texture and depth buffer to be drawn into, then filters that
 * texture onto the window with one screen-covering triangle. Create builds the program once; each
 * frame then calls Bind, draws the scene, and calls Apply if Bind returned true. Bind remembers
 * the size and whether the framebuffer was complete, and Apply relies on both.
 */
#include "engine/render/gl/post_aa_pass.h"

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

// The contrast threshold is an eighth of the brightest luma, but at least 0.05, so the floor rules
// below a luma of 0.4. Take a vertical edge with 0.2 on the left and 0.8 on the right: dir is (0,
// -1.2), reduce is 0.0625, and the scale of 16 gives -19.2, clamped to -4 texels. The near pair
// then reads about 0.67 texels either way along the edge and the far pair 2 texels. If the far mix
// leaves the local luma range, it has picked up something else and near is used.
constexpr std::string_view kFragment = R"glsl(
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

// On failure the half-built pass is destroyed with its GL names still zero, so nothing is deleted.
// On success the program is left in use.
std::unique_ptr<PostAaPass> PostAaPass::Create(GraphicsApi api, std::string& error) {
    std::unique_ptr<PostAaPass> pass(new PostAaPass());
    pass->program_ = ShaderProgram::Build(api, "PostAa", kVertex, kFragment, error);
    if (!pass->program_) return nullptr;
    pass->texelLocation_ = pass->program_->Location("uTexel");
    pass->program_->Use();
    // glUniform1i acts on the program in use, so Use has to come first. The value stays with the
    // program, and Apply need not set it again.
    glUniform1i(pass->program_->Location("uScene"), 0);
    // A core profile context refuses to draw without a vertex array bound, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &pass->emptyVertexArray_);
    return pass;
}

// Needs the GL context current, as does the program's own destructor, which runs after this body.
PostAaPass::~PostAaPass() {
    Release();
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Zeroing the names makes a repeated call do nothing. width_ and height_ are left alone, so Bind
// must store the new size itself.
void PostAaPass::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

// The size is stored before the outcome is known, so a refused size is not tried again each frame;
// complete_ stays false until the size changes. The viewport is left to the caller.
bool PostAaPass::Bind(int width, int height) {
    if (width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Linear filtering: the half-texel reads average two pixels each for free.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, reads just past the border would wrap round and blend in the opposite
        // side of the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Depth is needed while the scene is drawn but is not sampled afterwards, so a
        // renderbuffer is enough.
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // warned_ is never reset, so resizing a window on a refusing driver logs one line, not one
        // per size.
        if (!complete_ && !warned_) {
            log::Warn("no anti-aliasing target at {}x{}; edges will be jagged", width, height);
            warned_ = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
    return complete_;
}

// Call after a Bind that returned true. Depth test, culling and blending are left off, so the next
// scene draw must turn on what it needs.
void PostAaPass::Apply() const {
    // Leaving the scene framebuffer first also keeps the pass from sampling the texture it is
    // drawing into.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_->Use();
    glUniform2f(texelLocation_, 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine::gl

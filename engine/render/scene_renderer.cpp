/*
 * Turns the current scenes into one frame of OpenGL calls. Create settles the quality first, then
 * builds the programs, buffers and targets it calls for. Render clears the world's target, gathers
 * the scenes and particles into a list, uploads its instances to one shared buffer, fills the
 * shadow map, then draws opaque batches, grass and transparent batches and brings the result into
 * the window. The shadow and colour passes both draw ranges of that buffer, so the upload has to
 * come before them. Impl holds the GL objects together with the frame's list and stats.
 */
#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/particles/particle_simulation.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/gl/grass_pass.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/scene_target.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/light.h"
#include "engine/render/render_list.h"
#include "engine/render/shadow_frustum.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kSoftShadowMapSize = 1024;
constexpr int kHardShadowMapSize = 512;
// Where the world is being drawn, and what then brings it into the window.
enum class SceneBound { Window, Multisample, Scaled };
// The two maps are sampled in the same draw, so they need separate units: the shadow map stays
// bound for the frame while the base map changes with each batch.
constexpr GLint kBaseMapUnit = 0;
constexpr GLint kShadowMapUnit = 1;
constexpr std::size_t kPrimitiveCount = std::size(EnumTraits<Primitive>::kEntries);

// Undoes the display gamma, taken as 2.2, so that light adds up linearly. Intensity multiplies
// after the power: a channel of 0.5 becomes about 0.218, and at intensity 2 about 0.435.
Vec3 ToLinear(Color c, float intensity) {
    return {std::pow(c.r, 2.2f) * intensity, std::pow(c.g, 2.2f) * intensity,
            std::pow(c.b, 2.2f) * intensity};
}

void SetVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// GL_FALSE hands the array over untransposed, so Mat4 has to keep its elements column by column.
void SetMat4(GLint location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

// Uniform locations looked up once, so drawing needs no lookups by name. They belong to the
// program passed in and have to be looked up again if it is ever rebuilt.
struct StandardUniforms {
    GLint viewProjection, lightViewProjection, shadowNormalOffset, baseMap, shadowMap, lit, toLight,
        sunColor, skyColor, groundColor, shadowStrength, shadowTexel, shadowDistance,
        cameraPosition;

    explicit StandardUniforms(const gl::ShaderProgram& p)
        : viewProjection(p.Location("uViewProjection")),
          lightViewProjection(p.Location("uLightViewProjection")),
          shadowNormalOffset(p.Location("uShadowNormalOffset")),
          baseMap(p.Location("uBaseMap")),
          shadowMap(p.Location("uShadowMap")),
          lit(p.Location("uLit")),
          toLight(p.Location("uToLight")),
          sunColor(p.Location("uSunColor")),
          skyColor(p.Location("uSkyColor")),
          groundColor(p.Location("uGroundColor")),
          shadowStrength(p.Location("uShadowStrength")),
          shadowTexel(p.Location("uShadowTexel")),
          shadowDistance(p.Location("uShadowDistance")),
          cameraPosition(p.Location("uCameraPosition")) {}
};

}  // namespace

// The renderer's state behind the header, which keeps GL types out of the files that include it.
struct SceneRenderer::Impl {
    std::unique_ptr<gl::ShaderProgram> standard;
    std::unique_ptr<gl::ShaderProgram> shadow;
    std::unique_ptr<StandardUniforms> uniforms;
    GLint shadowLightViewProjection = -1;
    GLuint instanceBuffer = 0;
    std::size_t instanceBytes = 0;
    std::array<std::unique_ptr<gl::GpuMesh>, kPrimitiveCount> meshes;
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<gl::ShadowMap> shadowMap;
    std::unique_ptr<gl::RenderTarget> target;      // multisampling
    std::unique_ptr<gl::SceneTarget> sceneTarget;  // post-process smoothing or a smaller world
    RenderQuality quality;
    int sceneWidth = 0, sceneHeight = 0;  // the world's pixels this frame
    std::unique_ptr<gl::GrassPass> grass;
    RenderList list;
    RenderStats stats;

    // Members are destroyed only after this body ends, so those that must go before the buffer are
    // reset by hand. The buffer is still 0 when Create gave up early, hence the check.
    ~Impl() {
        // Meshes and textures let go of their GL objects before the instance buffer does.
        for (auto& mesh : meshes) mesh.reset();
        textures.reset();
        shadowMap.reset();
        target.reset();
        sceneTarget.reset();
        grass.reset();
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }

    // Makes each primitive's mesh on first use and keeps it. The mesh is built around the name of
    // instanceBuffer, so Create has to generate that buffer before anything is drawn; the name
    // stays the same when its storage grows.
    const gl::GpuMesh& MeshFor(Primitive p) {
        auto& slot = meshes[static_cast<std::size_t>(p)];
        if (!slot) slot = std::make_unique<gl::GpuMesh>(GetPrimitiveMesh(p), instanceBuffer);
        return *slot;
    }

    void UploadInstances() {
        const std::vector<DrawInstance>& instances = list.Instances();
        const std::size_t bytes = instances.size() * sizeof(DrawInstance);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Storage grows at least twofold and never shrinks, so a slowly growing scene does not
        // reallocate every frame: with 1000 bytes held and 1200 needed, it becomes 2000. The null
        // pointer only reserves room; the data is copied in below.
        if (bytes > instanceBytes) {
            instanceBytes = std::max(bytes, instanceBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        if (bytes)
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }

    // Binds where the world is drawn into a window of `width` × `height`: the multisampled
    // target, the scene target (at the render scale), else the window; sets its size.
    SceneBound BindSceneTarget(int width, int height) {
        // The window's size is the starting value; only the scaled path replaces it. Callers set
        // the viewport from these fields, so they must match the target that was bound.
        sceneWidth = width;
        sceneHeight = height;
        if (target && target->Bind(width, height)) return SceneBound::Multisample;
        if (sceneTarget) {
            // At a scale of 0.75 a window 1280 wide gives a world 960 wide. The floor of 1 covers
            // tiny or zero sizes, which would otherwise round to an empty target.
            const int w = std::max(
                1, static_cast<int>(std::lround(static_cast<float>(width) * quality.renderScale)));
            const int h = std::max(
                1, static_cast<int>(std::lround(static_cast<float>(height) * quality.renderScale)));
            if (sceneTarget->Bind(w, h)) {
                sceneWidth = w;
                sceneHeight = h;
                return SceneBound::Scaled;
            }
        }
        // Also reached when a target's Bind returns false, so the frame is then drawn straight
        // into the window at full size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return SceneBound::Window;
    }

    // Does nothing for Window, where the world is already in place. The last argument to Apply is
    // false when the scene target exists only because the world is smaller than the window.
    void ResolveSceneTarget(SceneBound bound, int width, int height) {
        if (bound == SceneBound::Multisample) target->Resolve();
        if (bound == SceneBound::Scaled)
            sceneTarget->Apply(width, height, quality.antiAliasing == AntiAliasing::PostProcess);
    }

    // Draws the light's view of the opaque batches that cast shadows; transparent ones never do.
    // It needs the instances uploaded and the depth test on, and the caller has to bind the
    // world's target again afterwards.
    void ShadowPass(const Mat4& lightViewProjection) {
        shadowMap->BeginPass();
        shadow->Use();
        SetMat4(shadowLightViewProjection, lightViewProjection);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, more on steep slopes, so lit
        // surfaces do not shadow themselves through rounding.
        glPolygonOffset(1.5f, 3.0f);
        for (const DrawBatch& batch : list.Opaque())
            if (batch.castsShadows) {
                MeshFor(batch.mesh).Draw(batch.first, batch.count);
                stats.shadowCasters += batch.count;
            }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Draws batches in the order given, which the blended ones depend on. The standard program has
    // to be in use, since the lit flag is written to whichever program is current.
    void DrawBatches(const std::vector<DrawBatch>& batches) {
        for (const DrawBatch& batch : batches) {
            glActiveTexture(GL_TEXTURE0 + kBaseMapUnit);
            glBindTexture(GL_TEXTURE_2D, textures->Get(batch.texture));
            glUniform1i(uniforms->lit, batch.lit ? 1 : 0);
            MeshFor(batch.mesh).Draw(batch.first, batch.count);
            stats.instances += batch.count;
            ++stats.drawCalls;
        }
    }
};

SceneRenderer::SceneRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header, because unique_ptr can only delete Impl where its
// definition is complete.
SceneRenderer::~SceneRenderer() = default;

// Each failed step returns null, and the local impl then releases whatever was already made.
// Quality comes first because the shader defines, the shadow map's size and the choice of targets
// follow from it.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GraphicsApi api, std::string& error,
                                                     RenderSettings settings) {
    auto impl = std::make_unique<Impl>();
    // glGetString may return null, so both uses of the name below supply a substitute.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl->quality = ChooseRenderQuality(
        {settings.antiAliasing, settings.renderScale, settings.shadows, settings.lighting},
        renderer ? renderer : "");
    const bool hardShadows = impl->quality.shadows == ShadowQuality::Hard;
    // The same defines go in front of both stages, so the vertex and fragment shaders agree on
    // what passes between them.
    std::string defines = hardShadows ? "#define SHADOW_ONE_TAP\n" : "";
    if (impl->quality.lighting == Lighting::PerVertex) defines += "#define PER_VERTEX_LIGHTING\n";
    impl->standard = gl::ShaderProgram::Build(
        api, "Standard", defines + std::string(gl::shaders::kStandardVertex),
        defines + std::string(gl::shaders::kStandardFragment), error);
    if (!impl->standard) return nullptr;
    impl->shadow = gl::ShaderProgram::Build(api, "Shadow", gl::shaders::kShadowVertex,
                                            gl::shaders::kShadowFragment, error);
    if (!impl->shadow) return nullptr;
    impl->grass = gl::GrassPass::Create(api, settings.grassCompute, error);
    if (!impl->grass) return nullptr;
    impl->uniforms = std::make_unique<StandardUniforms>(*impl->standard);
    impl->shadowLightViewProjection = impl->shadow->Location("uLightViewProjection");
    glGenBuffers(1, &impl->instanceBuffer);
    impl->textures = std::make_unique<gl::TextureCache>();
    impl->shadowMap =
        std::make_unique<gl::ShadowMap>(hardShadows ? kHardShadowMapSize : kSoftShadowMapSize);
    const RenderQuality& quality = impl->quality;
    log::Info(
        "renderer: {}, anti-aliasing {}, world at {:.0f}% of the window, {} shadows, lit per {}",
        renderer ? renderer : "unknown GL", EnumName(quality.antiAliasing),
        quality.renderScale * 100, EnumName(quality.shadows), EnumName(quality.lighting));
    if (quality.antiAliasing == AntiAliasing::Multisample)
        impl->target = std::make_unique<gl::RenderTarget>(settings.samples);
    // Needed for either reason: a world at 75% with no smoothing still has to be stretched to the
    // window.
    if (quality.antiAliasing == AntiAliasing::PostProcess || quality.renderScale < 1) {
        impl->sceneTarget = gl::SceneTarget::Create(api, error);
        if (!impl->sceneTarget) return nullptr;
    }
    // glUniform writes to the program in use, so Use comes first. The program remembers its
    // sampler units, so setting them once is enough.
    impl->standard->Use();
    glUniform1i(impl->uniforms->baseMap, kBaseMapUnit);
    glUniform1i(impl->uniforms->shadowMap, kShadowMapUnit);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "the renderer's GL objects could not be made (GL error " + std::to_string(e) + ")";
        return nullptr;
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(impl)));
}

const RenderStats& SceneRenderer::LastStats() const {
    return impl_->stats;
}

void SceneRenderer::Render(int width, int height) {
    Impl& r = *impl_;
    r.stats = {};
    const Camera* camera = Camera::Main();
    const Color clear = camera ? camera->ClearColor() : Color::FromRgba8(150, 205, 240);

    const SceneBound bound = r.BindSceneTarget(width, height);
    glViewport(0, 0, r.sceneWidth, r.sceneHeight);
    // glClear obeys the scissor box and the write masks, so state left by earlier drawing, such as
    // the UI's, could keep parts of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With no camera or engine there is nothing to draw, but the clear colour still has to get
    // from the world's target into the window.
    if (!camera || !Engine::HasCurrent()) {
        r.ResolveSceneTarget(bound, width, height);
        return;
    }

    const Node& eye = camera->GetNode();
    Scene* scenes[] = {&Engine::Current().ActiveScene(), &Engine::Current().PersistentScene()};
    r.list.Begin({eye.Position(), eye.Rotation()});
    r.list.AddScenes(scenes);
    if (const auto* particles = Engine::Current().FindService<ParticleSimulation>())
        r.list.AddParticles(particles->Systems());
    r.list.Finish();
    // Comes after Finish, when the list is complete, and before the first pass that draws from the
    // buffer.
    r.UploadInstances();

    const LightSettings light = Light::Current();
    ShadowView shadowView;
    shadowView.cameraPosition = eye.Position();
    shadowView.cameraRotation = eye.Rotation();
    shadowView.fieldOfView = camera->FieldOfView();
    // The height is held to at least 1 to avoid dividing by zero.
    shadowView.aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    shadowView.nearPlane = camera->Near();
    // Shadows past the far plane would never be seen, so the nearer limit wins and the map's
    // texels are spent on visible ground.
    shadowView.shadowDistance = std::min(light.shadowDistance, camera->Far());
    shadowView.lightDirection = light.direction;
    shadowView.mapSize = r.shadowMap->Size();
    const Mat4 lightViewProjection = ShadowViewProjection(shadowView);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see Mesh::indices
    glDisable(GL_BLEND);
    // At zero strength the pass is skipped and the map keeps old contents; the strength uniform
    // below is then 0 as well.
    const bool shadows = light.shadowStrength > 0;
    if (shadows) r.ShadowPass(lightViewProjection);

    // The shadow pass drew into its own map, so the world's target and viewport are set again.
    // There is no second clear: the target was cleared above.
    r.BindSceneTarget(width, height);
    glViewport(0, 0, r.sceneWidth, r.sceneHeight);
    r.standard->Use();
    const StandardUniforms& u = *r.uniforms;
    // Uses the window's size, not the scaled one, so rounding the world's size cannot alter the
    // picture's proportions.
    SetMat4(u.viewProjection,
            camera->ViewProjection({static_cast<float>(width), static_cast<float>(height)}));
    SetMat4(u.lightViewProjection, lightViewProjection);
    // One shadow-map texel in world units, from the light projection's x scale (1 / radius).
    const float xScale = Length(Vec3{lightViewProjection.at(0, 0), lightViewProjection.at(0, 1),
                                     lightViewProjection.at(0, 2)});
    // The box is two radii wide: with a radius of 32 and a 1024 map, xScale is 1/32 and a texel is
    // 64 / 1024 = 0.0625 units, which makes the normal offset below about 0.094.
    const float texel = 2.0f / (xScale * static_cast<float>(r.shadowMap->Size()));
    glUniform1f(u.shadowNormalOffset, texel * 1.5f);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(r.shadowMap->Size()));
    glUniform1f(u.shadowStrength, shadows ? light.shadowStrength : 0.0f);
    glUniform1f(u.shadowDistance, shadowView.shadowDistance);
    SetVec3(u.cameraPosition, eye.Position());
    SetVec3(u.toLight, -light.direction);
    SetVec3(u.sunColor, ToLinear(light.color, light.intensity));
    SetVec3(u.skyColor, ToLinear(light.skyColor, light.ambientIntensity));
    SetVec3(u.groundColor, ToLinear(light.groundColor, light.ambientIntensity));
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, r.shadowMap->DepthTexture());

    r.DrawBatches(r.list.Opaque());
    // The last opaque batch leaves its own texture and lit flag behind, so both are set afresh
    // before the grass is drawn.
    glActiveTexture(GL_TEXTURE0 + kBaseMapUnit);
    glBindTexture(GL_TEXTURE_2D, r.textures->Get(nullptr));
    glUniform1i(u.lit, 1);
    int grassDraws = 0;
    r.grass->DrawSets(grassDraws, r.stats.instances);
    const Mat4 viewProjection =
        camera->ViewProjection({static_cast<float>(width), static_cast<float>(height)});
    r.grass->DrawShells({viewProjection, eye.Position(), -light.direction});
    r.stats.drawCalls += static_cast<std::size_t>(grassDraws);
    // The grass pass may have switched programs, and DrawBatches writes its uniform to the current
    // one.
    r.standard->Use();
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque pixel gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // out others drawn after them.
    glDepthMask(GL_FALSE);
    r.DrawBatches(r.list.Transparent());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    r.ResolveSceneTarget(bound, width, height);
    r.textures->Collect();
}

// Goes straight to the window, skipping the world's targets. Depth is left alone, as Render clears
// it for itself.
void SceneRenderer::Clear(int width, int height, Color color) {
    impl_->stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

RgbaImage SceneRenderer::ReadPixels(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: source row 0 lands one
    // row before the end, and the last source row lands at the start.
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    image.rgba.end() - static_cast<std::ptrdiff_t>((row + 1) * rowBytes));
    // The window shows every pixel opaque, whatever blending left in alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

const RenderQuality& SceneRenderer::QualityInUse() const {
    return impl_->quality;
}

bool SceneRenderer::GrassUsesCompute() const {
    return impl_->grass->UsesCompute();
}

void SceneRenderer::Finish() {
    glFinish();
}

void* SceneRenderer::TextureHandle(const Texture& texture) {
    // The cache takes an owning reference, so one is recovered from the object itself. Locking the
    // weak pointer gives null for a texture nobody shares, where shared_from_this would throw.
    const TextureRef owned = std::const_pointer_cast<Texture>(texture.weak_from_this().lock());
    if (!owned) return nullptr;
    // The result is a GL texture name widened to pointer size, not an address, and must not be
    // dereferenced.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(impl_->textures->Get(owned)));
}

}  // namespace engine

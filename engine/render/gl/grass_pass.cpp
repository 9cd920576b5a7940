/*
 * Draws the shell grass and instanced mesh sets listed in GrassRegistry. Create builds the shell
 * program and, where the GL allows, the compute-path programs; DrawShells takes the compute path
 * whenever those exist. There one kernel fills a triangle buffer and counter, a second turns the
 * count into draw arguments, and an indirect draw consumes both. GPU copies are made on first use
 * by GpuOf and stored in the object they belong to, so releasing them needs the GL context too.
 */
#include "engine/render/gl/grass_pass.h"

#include <epoxy/gl.h>

#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/gl/grass_shaders.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/grass.h"
#include "engine/render/render_list.h"

namespace engine::gl {
namespace {

constexpr GLuint kSourceVerticesBinding = 0;
constexpr GLuint kSourceTrianglesBinding = 1;
constexpr GLuint kDrawTrianglesBinding = 2;
constexpr GLuint kDrawCountBinding = 3;
constexpr GLuint kArgsBinding = 4;
constexpr GLuint kGrassGroupSize = 64;  // the grass kernel's local size in x

// The new buffer stays bound to `target`, which ShellGpu counts on when it sets attribute pointers
// and records its index buffer. Null `data` reserves storage with undefined contents.
GLuint MakeBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, usage);
    return buffer;
}

// The uniforms both paths set, by the names the grass programs use.
struct GrassUniforms {
    GLint localToWorld, cameraPosition, maxLayers, totalHeight, distanceMin, distanceMax,
        distanceFactor, uvScale, worldUv, numTriangles;

    explicit GrassUniforms(const ShaderProgram& p)
        : localToWorld(p.Location("_LocalToWorld")),
          cameraPosition(p.Location("_CameraPosition")),
          maxLayers(p.Location("_MaxLayers")),
          totalHeight(p.Location("_TotalHeight")),
          distanceMin(p.Location("_CameraDistanceMin")),
          distanceMax(p.Location("_CameraDistanceMax")),
          distanceFactor(p.Location("_CameraDistanceFactor")),
          uvScale(p.Location("_WorldPositionToUVScale")),
          worldUv(p.Location("USE_WORLD_POSITION_AS_UV")),
          numTriangles(p.Location("_NumSourceTriangles")) {}

    // glUniform calls write to the program in use, so the program these locations came from must
    // be made current first. The layer count has the same floor of 1 as the instance count in
    // DrawShells.
    void Set(const ShellGrass& grass, Vec3 camera) const {
        const ShellGrassSettings& s = grass.settings;
        glUniformMatrix4fv(localToWorld, 1, GL_FALSE, grass.localToWorld.m);
        glUniform4f(cameraPosition, camera.x, camera.y, camera.z, 0);
        glUniform1i(maxLayers, std::max(1, s.maxLayers));
        glUniform1f(totalHeight, s.height);
        glUniform1f(distanceMin, s.lodMinCameraDistance);
        glUniform1f(distanceMax, s.lodMaxCameraDistance);
        glUniform1f(distanceFactor, grass.LodFactor());
        glUniform1f(uvScale, s.worldPositionUVScale);
        glUniform1i(worldUv, s.useWorldPositionAsUV ? 1 : 0);
        glUniform1i(numTriangles, static_cast<GLint>(grass.TriangleCount()));
    }
};

struct LookUniforms {
    GLint viewProjection, density, root, tip, toLight;
    explicit LookUniforms(const ShaderProgram& p)
        : viewProjection(p.Location("uViewProjection")),
          density(p.Location("uBladeDensity")),
          root(p.Location("uRootColor")),
          tip(p.Location("uTipColor")),
          toLight(p.Location("uToLight")) {}

    void Set(const ShellGrass& grass, const GrassFrame& frame) const {
        const ShellGrassSettings& s = grass.settings;
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, frame.viewProjection.m);
        glUniform1f(density, s.bladeDensity);
        glUniform3f(root, s.rootColor.r, s.rootColor.g, s.rootColor.b);
        glUniform3f(tip, s.tipColor.r, s.tipColor.g, s.tipColor.b);
        glUniform3f(toLight, frame.toLight.x, frame.toLight.y, frame.toLight.z);
    }
};

// The shell path's copy: the source mesh as a vertex array.
struct ShellGpu {
    // The grass version this copy was built from; GpuOf rebuilds when the two differ.
    std::uint64_t version = 0;
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;

    explicit ShellGpu(const ShellGrass& grass) : version(grass.version) {
        glGenVertexArrays(1, &vertexArray);
        // Bound before the index buffer is made, because the vertex array records the element
        // binding.
        glBindVertexArray(vertexArray);
        vertices =
            MakeBuffer(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(grass.vertices.size() * sizeof(GrassSourceVertex)),
                       grass.vertices.data(), GL_STATIC_DRAW);
        indices = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(grass.triangles.size() * sizeof(GLint)),
                             grass.triangles.data(), GL_STATIC_DRAW);
        // The offsets take GrassSourceVertex to begin with eight packed floats, split 3, 3 and 2,
        // at bytes 0, 12 and 24.
        const auto stride = static_cast<GLsizei>(sizeof(GrassSourceVertex));
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        glBindVertexArray(0);
        indexCount = static_cast<GLsizei>(grass.triangles.size());
    }
    ~ShellGpu() {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
    }
};

// The compute path's copy: source buffers, the append buffer with its counter, the arguments.
struct ComputeGpu {
    std::uint64_t version = 0;
    GLuint sourceVerts = 0, sourceTris = 0, draw = 0, count = 0, args = 0, emptyArray = 0;
    GLuint dispatchSize = 0;

    explicit ComputeGpu(const ShellGrass& grass) : version(grass.version) {
        sourceVerts = MakeBuffer(
            GL_SHADER_STORAGE_BUFFER,
            static_cast<GLsizeiptr>(grass.vertices.size() * ShellGrass::kSourceVertStride),
            grass.vertices.data(), GL_STATIC_DRAW);
        sourceTris = MakeBuffer(
            GL_SHADER_STORAGE_BUFFER,
            static_cast<GLsizeiptr>(grass.triangles.size() * ShellGrass::kSourceTriStride),
            grass.triangles.data(), GL_STATIC_DRAW);
        // Filled on the GPU, so only space is reserved; the floor of 1 avoids a zero-sized buffer.
        draw = MakeBuffer(GL_SHADER_STORAGE_BUFFER,
                          static_cast<GLsizeiptr>(std::max<std::size_t>(1, grass.DrawCapacity()) *
                                                  ShellGrass::kDrawStride),
                          nullptr, GL_DYNAMIC_COPY);
        const GLuint zero = 0;
        count = MakeBuffer(GL_SHADER_STORAGE_BUFFER, sizeof zero, &zero, GL_DYNAMIC_COPY);
        // Laid out as glDrawArraysIndirect reads it: vertex count, instance count, first vertex,
        // base instance. kArgsStride must not exceed these 16 bytes, since that many are read from
        // the array.
        const GLuint initialArgs[4] = {0, 1, 0, 0};
        args = MakeBuffer(GL_DRAW_INDIRECT_BUFFER, ShellGrass::kArgsStride, initialArgs,
                          GL_DYNAMIC_COPY);
        // Core profiles draw only with a vertex array bound, even one without attributes.
        glGenVertexArrays(1, &emptyArray);
        // Rounded up so a partly filled group still runs: 64 triangles give 1 group, 65 give 2 and
        // 0 give none.
        const auto triangles = static_cast<GLuint>(grass.TriangleCount());
        dispatchSize = (triangles + kGrassGroupSize - 1) / kGrassGroupSize;
    }
    ~ComputeGpu() {
        const GLuint buffers[] = {sourceVerts, sourceTris, draw, count, args};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &emptyArray);
    }
};

// The instanced set's copy: its own fixed instance buffer and a mesh reading it.
struct SetGpu {
    GLuint instances = 0;
    std::unique_ptr<GpuMesh> mesh;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // first, count

    // Flattens the batches into one instance buffer and notes where each begins: batches of 3 and
    // 5 matrices become runs (0, 3) and (3, 5). The matrices are copied here, so later edits to
    // them do not reach the GPU.
    explicit SetGpu(const InstancedMeshSet& set) {
        std::vector<DrawInstance> data;
        for (const std::span<const Mat4>& batch : set.batches) {
            runs.emplace_back(data.size(), batch.size());
            for (const Mat4& model : batch) {
                DrawInstance instance;
                instance.model = model;
                instance.color = set.color;
                instance.uvTransform = {1, 1, 0, 0};
                instance.hideY = 1e30f;
                data.push_back(instance);
            }
        }
        instances =
            MakeBuffer(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(DrawInstance)),
                       data.data(), GL_STATIC_DRAW);
        mesh = std::make_unique<GpuMesh>(GetPrimitiveMesh(set.mesh), instances);
    }
    ~SetGpu() {
        // The mesh's vertex array refers to the instance buffer, so it goes first; left to member
        // destruction it would go after this body.
        mesh.reset();
        glDeleteBuffers(1, &instances);
    }
};

// Returns the owner's GPU copy, building it on first use. The cast is unchecked, so an owner must
// be asked for the same Gpu type as long as its copy lives; a pass keeps to this by using one path
// for all shells. make_shared<Gpu> supplies the deleter, so ~Gpu runs once the last pointer to the
// copy goes.
template <class Gpu, class Owner>
Gpu& GpuOf(Owner& owner) {
    auto* gpu = static_cast<Gpu*>(owner.gpu.get());
    // Owners without a version, such as InstancedMeshSet, keep their first copy. For the others a
    // stale copy counts as missing and is replaced only once the new one has been built.
    if constexpr (requires { owner.version; }) {
        if (gpu && gpu->version != owner.version) gpu = nullptr;
    }
    if (!gpu) {
        auto made = std::make_shared<Gpu>(owner);
        gpu = made.get();
        owner.gpu = std::move(made);
    }
    return *gpu;
}

}  // namespace

struct GrassPass::ShellPrograms {
    explicit ShellPrograms(std::unique_ptr<ShaderProgram> built)
        : program(std::move(built)), grassUniforms(*program), look(*program) {}
    // Declared before the uniforms, since members initialise in this order and both look up
    // locations through *program.
    std::unique_ptr<ShaderProgram> program;
    GrassUniforms grassUniforms;
    LookUniforms look;
};

struct GrassPass::ComputePrograms {
    std::unique_ptr<ShaderProgram> grass, triToVert, draw;
    std::unique_ptr<GrassUniforms> grassUniforms;
    std::unique_ptr<LookUniforms> look;
};

// Returns null only when the shell program fails to build. Failed compute programs leave compute_
// empty and their message is dropped. A GL context must be current, as the version query depends
// on it.
std::unique_ptr<GrassPass> GrassPass::Create(GraphicsApi api, bool allowCompute,
                                             std::string& error) {
    std::unique_ptr<GrassPass> pass(new GrassPass());
    auto shell = ShaderProgram::Build(api, "GrassShells", grass_shaders::kShellVertex,
                                      grass_shaders::kFragment, error);
    if (!shell) return nullptr;
    pass->shell_ = std::make_unique<ShellPrograms>(std::move(shell));
    // Compute shaders and storage buffers are core from desktop GL 4.3, which epoxy reports as 43.
    const bool hasCompute =
        api == GraphicsApi::OpenGL33 && epoxy_is_desktop_gl() && epoxy_gl_version() >= 43;
    if (allowCompute && hasCompute) {
        auto c = std::make_unique<ComputePrograms>();
        std::string computeError;
        c->grass =
            ShaderProgram::BuildCompute("GrassKernel", grass_shaders::kGrassKernel, computeError);
        // Each build is tried only if the one before it succeeded, so a non-null draw means all
        // three exist.
        if (c->grass)
            c->triToVert = ShaderProgram::BuildCompute(
                "GrassTriToVert", grass_shaders::kTriToVertKernel, computeError);
        if (c->triToVert)
            c->draw = ShaderProgram::Build430("GrassIndirect", grass_shaders::kIndirectVertex,
                                              grass_shaders::kFragment, computeError);
        // A driver that refuses the compute programs still gets the same grass from shells.
        if (c->draw) {
            c->grassUniforms = std::make_unique<GrassUniforms>(*c->grass);
            c->look = std::make_unique<LookUniforms>(*c->draw);
            pass->compute_ = std::move(c);
        }
    }
    return pass;
}

// Defined here because the unique_ptr members need ShellPrograms and ComputePrograms to be
// complete types.
GrassPass::~GrassPass() = default;

void GrassPass::DrawShells(const GrassFrame& frame) {
    if (GrassRegistry::Shells().empty()) return;
    if (compute_) {
        const ComputePrograms& c = *compute_;
        for (ShellGrass* grass : GrassRegistry::Shells()) {
            if (grass->DrawCapacity() == 0) continue;
            // Fetched before the bindings below, since building a copy changes the bound buffers.
            ComputeGpu& gpu = GpuOf<ComputeGpu>(*grass);
            const GLuint zero = 0;
            // The counter restarts for each draw; otherwise the kernel would append after the
            // previous frame's triangles.
            glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpu.count);
            glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, sizeof zero, &zero);
            c.grass->Use();
            c.grassUniforms->Set(*grass, frame.cameraPosition);
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kSourceVerticesBinding, gpu.sourceVerts);
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kSourceTrianglesBinding, gpu.sourceTris);
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kDrawTrianglesBinding, gpu.draw);
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kDrawCountBinding, gpu.count);
            glDispatchCompute(gpu.dispatchSize, 1, 1);
            glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
            // The triangle count becomes the draw's vertex count.
            glBindBuffer(GL_COPY_READ_BUFFER, gpu.count);
            glBindBuffer(GL_COPY_WRITE_BUFFER, gpu.args);
            // Four bytes land in the first argument word; this copy leaves the instance count of 1
            // and the two zero offsets untouched.
            glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, sizeof zero);
            c.triToVert->Use();
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kArgsBinding, gpu.args);
            glDispatchCompute(1, 1, 1);
            // The draw fetches its arguments as a command and its vertices from storage buffers,
            // so both kinds of read have to wait for the kernels' writes.
            glMemoryBarrier(GL_COMMAND_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
            c.draw->Use();
            c.look->Set(*grass, frame);
            glBindVertexArray(gpu.emptyArray);
            glBindBuffer(GL_DRAW_INDIRECT_BUFFER, gpu.args);
            glDrawArraysIndirect(GL_TRIANGLES, nullptr);
        }
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
        glBindVertexArray(0);
        return;
    }
    shell_->program->Use();
    for (ShellGrass* grass : GrassRegistry::Shells()) {
        if (grass->DrawCapacity() == 0) continue;
        ShellGpu& gpu = GpuOf<ShellGpu>(*grass);
        shell_->grassUniforms.Set(*grass, frame.cameraPosition);
        shell_->look.Set(*grass, frame);
        glBindVertexArray(gpu.vertexArray);
        // One instance per layer: a maxLayers of 16 draws the mesh 16 times, and 0 or less still
        // draws it once.
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                std::max(1, grass->settings.maxLayers));
    }
    glBindVertexArray(0);
}

// The caller must have a program in use that reads GpuMesh's attributes, as none is chosen here.
// Both counters are added to, not reset, so totals can run on from earlier passes.
void GrassPass::DrawSets(int& drawCalls, std::size_t& instances) {
    for (InstancedMeshSet* set : GrassRegistry::Sets()) {
        SetGpu& gpu = GpuOf<SetGpu>(*set);
        for (const auto& [first, count] : gpu.runs) {
            gpu.mesh->Draw(first, count);
            ++drawCalls;
            instances += count;
        }
    }
}

}  // namespace engine::gl

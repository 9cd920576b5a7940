/*
 * Uploads a mesh once and draws ranges of its instances. The constructor records the layout in a
 * vertex array: attributes 0 to 2 step per vertex from the mesh's own buffer, 3 to 9 step per
 * instance from a buffer owned elsewhere. Draw re-aims the instance attributes before each call,
 * so that buffer has to outlive this object's draws. Construction, drawing and destruction need
 * the GL context current.
 */
#include "engine/render/gl/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/render_list.h"

namespace engine::gl {
namespace {

constexpr GLuint kModelAttribute = 3;  // four columns: 3, 4, 5, 6
constexpr GLuint kColorAttribute = 7;
constexpr GLuint kUvTransformAttribute = 8;
constexpr GLuint kHideYAttribute = 9;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Points the instance attributes at instance `first` of the bound instance buffer.
void PointInstanceAttributes(std::size_t first) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    // Moving the byte base makes instance `first` the one a draw starts with: for first = 2 every
    // pointer begins 2 * sizeof(DrawInstance) bytes further in.
    const std::size_t base = first * sizeof(DrawInstance);
    // A mat4 attribute fills four consecutive vec4 slots; column 2 is attribute 5, 32 bytes into
    // the model matrix.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(DrawInstance, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(kUvTransformAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, uvTransform)));
    glVertexAttribPointer(kHideYAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, hideY)));
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh, unsigned instanceBuffer)
    : instanceBuffer_(instanceBuffer), indexCount_(static_cast<int>(mesh.indices.size())) {
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 8);
    // Normals and uvs are read at the position's index, so both need an entry for every position.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i], n = mesh.normals[i];
        const Vec2 uv = mesh.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));

    glGenBuffers(1, &indexBuffer_);
    // The bound vertex array remembers this index buffer, which lets Draw pass a null offset.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    // Attribute pointers capture whichever array buffer is bound when they are set, so attributes
    // 0 to 2 stay on the vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint a = kModelAttribute; a <= kHideYAttribute; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    PointInstanceAttributes(0);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    // instanceBuffer_ is left alone, as it came from the caller.
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::Draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vertexArray_);
    // PointInstanceAttributes depends on this binding, which binding the vertex array does not
    // restore.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    PointInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace engine::gl

#pragma once
// One mesh in GPU memory: interleaved vertices, indices, and a vertex array that also reads
// per-instance data (DrawInstance) from the frame's shared instance buffer.

#include <cstddef>

#include "engine/render/mesh.h"

namespace engine::gl {

class GpuMesh {
public:
    GpuMesh(const Mesh& mesh, unsigned instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws instances [first, first + count) of the instance buffer.
    void Draw(std::size_t first, std::size_t count) const;

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_;
    int indexCount_;
};

}  // namespace engine::gl

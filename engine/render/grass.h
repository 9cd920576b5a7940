#pragma once
// Grass the renderer draws besides the scene's meshes, in two kinds:
// - ShellGrass: layered shells grown over a source mesh on the GPU. With compute shaders
//   (OpenGL 4.3) a compute pass writes the shell triangles into an append buffer every frame
//   and one indirect draw renders them; without (OpenGL 3.3, OpenGL ES 3.0) the shells are
//   instances of the source mesh lifted in the vertex shader. Both give the same picture.
// - InstancedMeshSet: one mesh drawn at many fixed transforms, one instanced draw per batch.
// Owners fill them and register them while they should be drawn; the renderer keeps their GPU
// copies in `gpu`, released with the object. Nothing here touches GL.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace engine {

// One source vertex as the grass programs read it.
struct GrassSourceVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};
static_assert(sizeof(GrassSourceVertex) == 32);

struct ShellGrassSettings {
    float height = 0.5f;  // total height of the shells
    int maxLayers = 16;   // shells per source triangle, at most
    float lodMinCameraDistance = 1;
    float lodMaxCameraDistance = 1;
    float lodFactor = 2;  // used as at least 0
    bool useWorldPositionAsUV = false;
    float worldPositionUVScale = 0;
    float bladeDensity = 40;  // blades per UV unit along each axis
    Color rootColor = Color::FromRgba8(52, 110, 38);
    Color tipColor = Color::FromRgba8(150, 205, 80);
};

struct ShellGrass {
    static constexpr std::size_t kSourceVertStride = 32;
    static constexpr std::size_t kSourceTriStride = 4;
    static constexpr std::size_t kDrawStride = 104;  // one generated triangle
    static constexpr std::size_t kArgsStride = 16;   // vertex count, instances, first, base

    std::vector<GrassSourceVertex> vertices;
    std::vector<std::int32_t> triangles;  // three indices per triangle
    ShellGrassSettings settings;
    Mat4 localToWorld;
    Bounds worldBounds;
    // Changed whenever vertices, triangles or settings change, so GPU copies are remade.
    std::uint64_t version = 0;

    std::size_t TriangleCount() const { return triangles.size() / 3; }
    // Capacity of the append buffer: every source triangle at its most layers.
    std::size_t DrawCapacity() const {
        return static_cast<std::size_t>(std::max(0, settings.maxLayers)) * TriangleCount();
    }
    float LodFactor() const { return std::max(0.0f, settings.lodFactor); }

    std::shared_ptr<void> gpu;
};

struct InstancedMeshSet {
    // One draw call takes at most this many instances.
    static constexpr std::size_t kMaxPerDraw = 1000;

    Primitive mesh = Primitive::Quad;
    Color color = Color::White();
    bool castsShadows = false;
    // Transforms, drawn in runs of at most kMaxPerDraw; fixed once registered.
    std::vector<std::span<const Mat4>> batches;

    std::shared_ptr<void> gpu;
};

// What the renderer draws this frame: registered objects, in registration order.
class GrassRegistry {
public:
    static void Add(ShellGrass& grass);
    static void Remove(ShellGrass& grass);
    static void Add(InstancedMeshSet& set);
    static void Remove(InstancedMeshSet& set);
    static std::span<ShellGrass* const> Shells();
    static std::span<InstancedMeshSet* const> Sets();
};

}  // namespace engine

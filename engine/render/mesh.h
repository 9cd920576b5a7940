#pragma once
// Triangle meshes in CPU memory: the primitives every prefab composes its models from. The
// renderer uploads them; physics builds mesh colliders from the same triangles.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane, Cone, Quad, GrassTuft };

template <>
struct EnumTraits<Primitive> {
    static constexpr std::string_view kName = "Primitive";
    static constexpr EnumEntry<Primitive> kEntries[] = {
        {Primitive::Box, "Box"},           {Primitive::Sphere, "Sphere"},
        {Primitive::Cylinder, "Cylinder"}, {Primitive::Capsule, "Capsule"},
        {Primitive::Plane, "Plane"},       {Primitive::Cone, "Cone"},
        {Primitive::Quad, "Quad"},         {Primitive::GrassTuft, "GrassTuft"}};
};

struct Bounds {
    Vec3 min{};
    Vec3 max{};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

// The world-space box around a local box moved by `world` (all eight corners transformed).
Bounds TransformBounds(const Bounds& local, const Mat4& world);

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    // Texture coordinates: (0, 0) is a texture's top-left pixel, as in Texture and the UI.
    std::vector<Vec2> uvs;
    // Triangles (a, b, c) with Cross(b - a, c - a) pointing out of the surface. In this
    // left-handed world that is clockwise as seen from outside, the renderer's front face.
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    void RecalculateBounds();
};

// Unit-sized primitives centred on the origin: Box 1×1×1; Sphere diameter 1; Cylinder and Cone
// diameter 1, height 1 (Cone's tip up); Capsule diameter 1, height 2; Plane 10×10 in x/z facing
// up; Quad 1×1 in x/y facing -z (towards a camera looking along +z); GrassTuft three crossed
// blades 1 high along +z (turned -90° about x they stand up), seen from both sides.
const Mesh& GetPrimitiveMesh(Primitive primitive);

}  // namespace engine

#include <gtest/gtest.h>

#include "engine/reflect/enum_traits.h"
#include "engine/render/mesh.h"

namespace {

using engine::Primitive;
using engine::Vec3;

// Every triangle faces outwards (Cross(b - a, c - a) along the surface normal and away from
// the centre) and its vertex normals agree. A generator change that turns faces inside out
// makes the renderer cull what should be seen.
TEST(MeshWindingTest, EveryPrimitiveFacesOutwards) {
    for (const auto& entry : engine::EnumTraits<Primitive>::kEntries) {
        SCOPED_TRACE(std::string(entry.name));
        const engine::Mesh& mesh = engine::GetPrimitiveMesh(entry.value);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Open blades drawn from both sides have no outside; each triangle still faces its
        // own normal.
        if (entry.value == Primitive::GrassTuft) {
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                const Vec3 a = mesh.positions[mesh.indices[t]];
                const Vec3 b = mesh.positions[mesh.indices[t + 1]];
                const Vec3 c = mesh.positions[mesh.indices[t + 2]];
                EXPECT_GT(engine::Dot(engine::Cross(b - a, c - a), mesh.normals[mesh.indices[t]]),
                          0.0f);
            }
            continue;
        }
        const bool flat = entry.value == Primitive::Plane || entry.value == Primitive::Quad;
        const Vec3 center = mesh.bounds.Center();
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                       c = mesh.positions[mesh.indices[t + 2]];
            const Vec3 face = Cross(b - a, c - a);
            if (Length(face) < 1e-7f) continue;  // at the poles of spheres and the cone's tip
            const Vec3 normal = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                mesh.normals[mesh.indices[t + 2]];
            ASSERT_GT(Dot(face, normal), 0) << "triangle " << t / 3 << " against its normals";
            if (!flat) {
                ASSERT_GT(Dot(face, (a + b + c) / 3.0f - center), 0)
                    << "triangle " << t / 3 << " faces inwards";
            }
        }
    }
}

TEST(MeshWindingTest, FlatPrimitivesFaceTheDocumentedWay) {
    const auto facing = [](Primitive p) {
        const engine::Mesh& m = engine::GetPrimitiveMesh(p);
        return engine::Normalize(Cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                       m.positions[m.indices[2]] - m.positions[m.indices[0]]));
    };
    EXPECT_TRUE(engine::NearlyEqual(facing(Primitive::Plane), {0, 1, 0}));
    EXPECT_TRUE(engine::NearlyEqual(facing(Primitive::Quad), {0, 0, -1}));
}

// Textures stand upright on the sides of a box, seen from outside: u grows to the right and v
// downwards, from the texture's top-left pixel. On the front face (-z, seen from a camera
// looking along +z) right is +x.
TEST(MeshWindingTest, BoxFaceTexturesAreUpright) {
    const engine::Mesh& box = engine::GetPrimitiveMesh(Primitive::Box);
    int front = 0;
    for (std::size_t i = 0; i < box.positions.size(); ++i) {
        if (box.normals[i].z > -0.5f) continue;
        ++front;
        EXPECT_FLOAT_EQ(box.uvs[i].x, box.positions[i].x + 0.5f);
        EXPECT_FLOAT_EQ(box.uvs[i].y, 0.5f - box.positions[i].y);
    }
    EXPECT_EQ(front, 4);
}

}  // namespace

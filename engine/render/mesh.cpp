/*
 * Builds the built-in meshes in code and works out bounding boxes. The Make functions assemble
 * each shape from quads, discs and swept profiles, which append to the mesh and offset their
 * indices by the vertices already there. GetPrimitiveMesh builds all the shapes together on its
 * first call, adds their bounds and then hands out shared references. Positions, normals and uvs
 * grow in step, so one index serves all three.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 24;
// An even count puts one ring exactly on the equator.
constexpr int kRings = 12;

void AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

std::uint32_t Count(const Mesh& m) {
    return static_cast<std::uint32_t>(m.positions.size());
}

// A flat quad from its corners as seen from the side `n` points to: bottom-left, top-left,
// top-right, bottom-right (so Cross(b - a, c - a) points along `n`). Textures appear upright.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 uvScale = {1, 1}) {
    // Taken before the vertices are added, so the indices below stay right when the mesh already
    // holds other faces.
    const std::uint32_t base = Count(m);
    AddVertex(m, a, n, {0, uvScale.y});
    AddVertex(m, b, n, {0, 0});
    AddVertex(m, c, n, {uvScale.x, 0});
    AddVertex(m, d, n, {uvScale.x, uvScale.y});
    // Two triangles share the diagonal from a to c. The four vertices belong to this quad alone,
    // which keeps edges hard: a box has 24 vertices rather than 8, and 36 indices.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Every face is wound as mesh.h states: Cross(b - a, c - a) points outwards.
Mesh MakeBox() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back (+z)
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return m;
}

Mesh MakePlane() {
    Mesh m;
    const float h = 5.0f;
    // The side is 10 units long and the uvs run to 10, so a repeating texture covers one unit per
    // tile.
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0}, {10, 10});
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

// Three crossed triangular blades that grow along +z from a base in the xy plane, with tips at z =
// 1.
Mesh MakeGrassTuft() {
    Mesh m;
    constexpr int kBlades = 3;
    constexpr float kHalfWidth = 0.12f;
    for (int b = 0; b < kBlades; ++b) {
        // Half a turn is enough because each base line runs through the origin to both sides: the
        // blades stand at 0, 60 and 120 degrees.
        const float a = kPi * static_cast<float>(b) / kBlades;
        const Vec3 side{std::cos(a) * kHalfWidth, std::sin(a) * kHalfWidth, 0};
        // Moves the tip 0.15 sideways, at right angles to the blade's base. For b = 0 the base
        // runs along x and the tip is (0, -0.15, 1).
        const Vec3 lean{std::sin(a) * 0.15f, -std::cos(a) * 0.15f, 1};
        const Vec3 n = Normalize(Cross(lean, side));
        // Both windings: a blade is seen from either side.
        for (const float facing : {1.0f, -1.0f}) {
            // Each side gets its own three vertices because its normal is the opposite one, which
            // makes 18 vertices for the tuft.
            const std::uint32_t base = Count(m);
            AddVertex(m, Vec3{} - side, n * facing, {0, 1});
            AddVertex(m, lean, n * facing, {0.5f, 0});
            AddVertex(m, side, n * facing, {1, 1});
            if (facing > 0)
                m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
            else
                m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
        }
    }
    return m;
}

// Sphere-like surfaces of revolution: a profile of (radius, y) pairs swept about y.
void AddRevolution(Mesh& m, const std::vector<std::array<float, 2>>& profile,
                   const std::vector<Vec3>& profileNormals) {
    // The profile needs at least two rows, as v divides by rows - 1, and must run from bottom to
    // top, or the winding below would face inwards. The z of a profile normal is ignored.
    const std::uint32_t base = Count(m);
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (std::uint32_t r = 0; r < rows; ++r)
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const float c = std::cos(a), sn = std::sin(a);
            const Vec3 pn = profileNormals[r];
            AddVertex(m, {profile[r][0] * c, profile[r][1], profile[r][0] * sn},
                      Normalize(Vec3{pn.x * c, pn.y, pn.x * sn}),
                      {static_cast<float>(s) / kSegments,
                       1.0f - static_cast<float>(r) / static_cast<float>(rows - 1)});
        }
    // One row holds 25 vertices for 24 segments, so the vertex above i0 lies 25 further on.
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride,
                                i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
}

// The rim starts at center + 1 and its last vertex repeats the first, so center + s + 2 stays in
// range for the last segment.
void AddDisc(Mesh& m, float y, float radius, bool up) {
    const std::uint32_t center = Count(m);
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
        // The angle runs from +x towards +z, which is clockwise about +y by the cross product, so
        // an upward face takes its rim vertices in reverse.
        if (up)
            m.indices.insert(m.indices.end(), {center, center + s + 2, center + s + 1});
        else
            m.indices.insert(m.indices.end(), {center, center + s + 1, center + s + 2});
    }
}

Mesh MakeSphere(float radius, float halfHeight) {
    // A capsule with a zero-length middle is a sphere.
    Mesh m;
    std::vector<std::array<float, 2>> profile;
    std::vector<Vec3> normals;
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        // Runs from the bottom pole to the top one in steps of 15 degrees, the order AddRevolution
        // needs.
        const float phi = -kPi / 2 + kPi * t;
        // The halves move apart by halfHeight: with radius 0.5 and halfHeight 0.5 the poles lie at
        // y = -1 and y = 1.
        const float y = std::sin(phi) * radius + (phi < 0 ? -halfHeight : halfHeight);
        profile.push_back({std::cos(phi) * radius, y});
        normals.push_back({std::cos(phi), std::sin(phi), 0});
        if (r == kRings / 2 && halfHeight > 0) {
            profile.push_back({radius, halfHeight});
            normals.push_back({1, 0, 0});
        }
    }
    AddRevolution(m, profile, normals);
    return m;
}

Mesh MakeCylinder() {
    Mesh m;
    // The side has its own rim vertices, apart from those of the discs, so the normals do not
    // blend across the edge.
    AddRevolution(m, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0, 0}, {1, 0, 0}});
    AddDisc(m, 0.5f, 0.5f, true);
    AddDisc(m, -0.5f, 0.5f, false);
    return m;
}

Mesh MakeCone() {
    Mesh m;
    // At right angles to the side, which goes from (0.5, -0.5) to (0, 0.5): (-0.5, 1) times (1,
    // 0.5) sums to 0. The tip is 25 vertices in one place, each with the normal of its own
    // direction.
    const Vec3 n = Normalize(Vec3{1, 0.5f, 0});
    AddRevolution(m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, {n, n});
    AddDisc(m, -0.5f, 0.5f, false);
    return m;
}

}  // namespace

// Gives the axis-aligned box around all eight transformed corners. Transforming min and max alone
// is not enough: for a unit cube turned 45 degrees about y, both land on z = 0 or both on x = 0,
// though the cube reaches 0.707 either way.
Bounds TransformBounds(const Bounds& local, const Mat4& world) {
    Bounds out{world.MultiplyPoint(local.min), world.MultiplyPoint(local.min)};
    for (int i = 1; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 is (max.x, min.y,
        // max.z). Corner 0 already seeded the result.
        const Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z};
        const Vec3 p = world.MultiplyPoint(corner);
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    return out;
}

// Must be called again after positions change, as nothing else here keeps the bounds up to date.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    bounds.min = bounds.max = positions.front();
    for (const Vec3& p : positions) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y),
                      std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y),
                      std::max(bounds.max.z, p.z)};
    }
}

const Mesh& GetPrimitiveMesh(Primitive primitive) {
    // Initialisation of a local static runs once even with several threads, and the returned
    // references stay valid until the program exits.
    static const std::array<Mesh, 8> meshes = [] {
        // The order has to match the values of Primitive, which index this array directly and
        // unchecked.
        std::array<Mesh, 8> all{
            MakeBox(),   MakeSphere(0.5f, 0), MakeCylinder(), MakeSphere(0.5f, 0.5f),
            MakePlane(), MakeCone(),          MakeQuad(),     MakeGrassTuft()};
        for (Mesh& m : all) m.RecalculateBounds();
        return all;
    }();
    return meshes[static_cast<std::size_t>(primitive)];
}

}  // namespace engine

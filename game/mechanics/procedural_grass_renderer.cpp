/*
 * Makes a flat grid and offers it to the grass registry as ground for layered grass. Enabling
 * builds the grid, fills the shell record through SetUp, places it by the node's world matrix and
 * only then registers it. Each late update refreshes the matrix and world bounds, and disabling
 * removes the record. The `initialized` flag guards these steps: a headless enable leaves it
 * false, so the later ones do nothing.
 */
#include "game/mechanics/procedural_grass_renderer.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ProceduralGrassRenderer)

namespace {
// The plane primitive's side: the grass patch is scaled by its node as a plane would be.
constexpr float kPlaneSize = 10;
}  // namespace

engine::Mesh MakeGrassGround(float size, int cells) {
    engine::Mesh mesh;
    // Zero or negative counts become one square, which keeps the divisions below defined.
    cells = std::max(1, cells);
    const float step = size / static_cast<float>(cells);
    const float half = size * 0.5f;
    // Corners outnumber squares by one each way: size 10 with 8 cells gives 9 × 9 = 81 vertices,
    // 1.25 apart, from -5 to 5.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            mesh.positions.push_back(
                {-half + static_cast<float>(x) * step, 0, -half + static_cast<float>(z) * step});
            mesh.normals.push_back(engine::Vec3::Up());
            mesh.uvs.push_back({static_cast<float>(x) / static_cast<float>(cells),
                                static_cast<float>(z) / static_cast<float>(cells)});
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            // With 8 cells a row holds 9 vertices, so the square at x 1, z 1 has corners 10, 11,
            // 19 and 20 and adds triangles 10, 19, 20 and 10, 20, 11.
            const std::uint32_t i0 = z * row + x, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            // Clockwise seen from above: the renderer's front face.
            mesh.indices.insert(mesh.indices.end(), {i0, i2, i3, i0, i3, i1});
        }
    mesh.RecalculateBounds();
    return mesh;
}

void ProceduralGrassRenderer::SetUp(const engine::Mesh& sourceMesh) {
    // A repeated setup first leaves the registry; SetUp does not register again, that is
    // OnEnable's part.
    if (initialized) TearDown();
    shells_.vertices.clear();
    // Needs a normal for each position, but missing uvs get a default value.
    for (std::size_t i = 0; i < sourceMesh.positions.size(); ++i)
        shells_.vertices.push_back(
            {sourceMesh.positions[i], sourceMesh.normals[i],
             i < sourceMesh.uvs.size() ? sourceMesh.uvs[i] : engine::Vec2{}});
    shells_.triangles.assign(sourceMesh.indices.begin(), sourceMesh.indices.end());
    const GrassSettings& g = grassSettings;
    // Copied by value, so later edits to `grassSettings` show only after another SetUp.
    shells_.settings = {.height = g.grassHeight,
                        .maxLayers = g.maxLayers,
                        .lodMinCameraDistance = g.lodMinCameraDistance,
                        .lodMaxCameraDistance = g.lodMaxCameraDistance,
                        .lodFactor = g.lodFactor,
                        .useWorldPositionAsUV = g.useWorldPositionAsUV,
                        .worldPositionUVScale = g.worldPositionUVScale,
                        .bladeDensity = g.bladeDensity,
                        .rootColor = g.rootColor,
                        .tipColor = g.tipColor};
    ++shells_.version;
    // A height of 0.5 turns the flat 10 × 10 patch into a box from -5.5 to 5.5 in x and z and -0.5
    // to 0.5 in y.
    const engine::Vec3 grow{g.grassHeight, g.grassHeight, g.grassHeight};
    localBounds_ = {sourceMesh.bounds.min - grow, sourceMesh.bounds.max + grow};
    initialized = true;
}

void ProceduralGrassRenderer::TearDown() {
    if (!initialized) return;
    // Leaves the registry before its GPU data is dropped.
    engine::GrassRegistry::Remove(shells_);
    shells_.gpu.reset();
    initialized = false;
}

void ProceduralGrassRenderer::OnEnable() {
    if (engine::Application::IsHeadless()) return;
    SetUp(MakeGrassGround(kPlaneSize, _cells));
    shells_.localToWorld = GetNode().WorldMatrix();
    shells_.worldBounds = engine::TransformBounds(localBounds_, shells_.localToWorld);
    engine::GrassRegistry::Add(shells_);
}

void ProceduralGrassRenderer::OnDisable() {
    TearDown();
}

void ProceduralGrassRenderer::OnLateUpdate() {
    if (!initialized) return;
    // Late in the frame, after everything that moves the ground has moved it.
    shells_.localToWorld = GetNode().WorldMatrix();
    shells_.worldBounds = engine::TransformBounds(localBounds_, shells_.localToWorld);
}

}  // namespace game

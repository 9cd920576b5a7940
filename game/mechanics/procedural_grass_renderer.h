#pragma once
// Layered grass over a ground mesh, grown on the GPU every frame (see engine/render/grass.h):
// the source mesh is a plane cut into `_cells` × `_cells` squares so that the shells thin out
// with distance square by square. Purely visual; runs without a renderer (headless) do nothing.

#include "engine/reflect/fields.h"
#include "engine/render/grass.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace game {

struct GrassSettings {
    static constexpr std::string_view kRecordName = "GrassSettings";
    float grassHeight = 0.5f;
    int maxLayers = 16;
    float lodMinCameraDistance = 1;
    float lodMaxCameraDistance = 1;
    float lodFactor = 2;
    bool useWorldPositionAsUV = false;
    float worldPositionUVScale = 0;
    engine::Color rootColor = engine::Color::FromRgba8(52, 110, 38);
    engine::Color tipColor = engine::Color::FromRgba8(150, 205, 80);
    float bladeDensity = 40;

    template <class F>
    static void Reflect(F& f) {
        f.Add("grassHeight", &GrassSettings::grassHeight, 0.5f);
        f.Add("maxLayers", &GrassSettings::maxLayers, 16);
        f.Add("lodMinCameraDistance", &GrassSettings::lodMinCameraDistance, 1.0f);
        f.Add("lodMaxCameraDistance", &GrassSettings::lodMaxCameraDistance, 1.0f);
        f.Add("lodFactor", &GrassSettings::lodFactor, 2.0f);
        f.Add("useWorldPositionAsUV", &GrassSettings::useWorldPositionAsUV, false);
        f.Add("worldPositionUVScale", &GrassSettings::worldPositionUVScale, 0.0f);
        f.Add("rootColor", &GrassSettings::rootColor, engine::Color::FromRgba8(52, 110, 38));
        f.Add("tipColor", &GrassSettings::tipColor, engine::Color::FromRgba8(150, 205, 80));
        f.Add("bladeDensity", &GrassSettings::bladeDensity, 40.0f);
    }
};

class ProceduralGrassRenderer final : public engine::Component {
    ENGINE_COMPONENT(ProceduralGrassRenderer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_cells", &ProceduralGrassRenderer::_cells, 8);
        f.Add("grassSettings", &ProceduralGrassRenderer::grassSettings, GrassSettings{});
    }

    GrassSettings grassSettings;
    bool initialized = false;

    // The GPU-facing copy: source vertices and triangles, settings and bounds.
    const engine::ShellGrass& Shells() const { return shells_; }
    // Builds the source from a mesh; public so that its sizes can be checked without a GPU.
    void SetUp(const engine::Mesh& sourceMesh);
    void TearDown();
    // The source mesh's bounds grown by the grass height along every axis.
    engine::Bounds LocalBounds() const { return localBounds_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    int _cells = 8;
    engine::ShellGrass shells_;
    engine::Bounds localBounds_;
};

// A plane of `size` × `size` in x/z facing up, cut into cells × cells squares, uv 0..1.
engine::Mesh MakeGrassGround(float size, int cells);

}  // namespace game

#pragma once
// One small mesh scattered over a regular grid of `instancesX` × `instancesY` cells, drawn
// instanced in batches of at most 1000 (below the 1023 one draw takes). The matrices are built
// once, at start; purely visual, and headless runs build nothing.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/render/grass.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "game/core/batch.h"

namespace game {

class GrassInstancer final : public engine::Component {
    ENGINE_COMPONENT(GrassInstancer)
public:
    static constexpr std::size_t kBatchSize = 1000;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_position", &GrassInstancer::_position);
        f.Add("instancesX", &GrassInstancer::instancesX, 10);
        f.Add("instancesY", &GrassInstancer::instancesY, 10);
        f.Add("maxPos", &GrassInstancer::maxPos);
        f.Add("mesh", &GrassInstancer::mesh, engine::Primitive::GrassTuft);
        f.Add("objMat", &GrassInstancer::objMat, engine::Color::FromRgba8(96, 160, 60));
        f.Add("xScale", &GrassInstancer::xScale, 1.0f);
        f.Add("yScale", &GrassInstancer::yScale, 1.0f);
        f.Add("zScale", &GrassInstancer::zScale, 1.0f);
    }

    engine::Vec3 _position;
    int instancesX = 10;
    int instancesY = 10;
    engine::Vec3 maxPos;
    engine::Primitive mesh = engine::Primitive::GrassTuft;
    engine::Color objMat = engine::Color::FromRgba8(96, 160, 60);
    float xScale = 1;
    float yScale = 1;
    float zScale = 1;

    // Rows outer, columns inner; a batch is closed at kBatchSize instances.
    void GenerateBatches();
    void Next() { ++_step; }
    void ClearBatches();
    const std::vector<Batch>& Batches() const { return _batches; }
    bool IsGenerated() const { return _isGenerated; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();

    int _step = 0;
    std::vector<Batch> _batches;
    bool _isGenerated = false;
    engine::InstancedMeshSet set_;
    bool registered_ = false;
};

}  // namespace game

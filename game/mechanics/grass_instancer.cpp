/*
 * Builds a grid of grass matrices split into batches and hands them to the engine's grass
 * registry. OnStart generates the batches, moves them into world space and registers them;
 * OnDisable and OnEnable then only remove and re-add the finished set.
 */
#include "game/mechanics/grass_instancer.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/application.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GrassInstancer)

void GrassInstancer::GenerateBatches() {
    ClearBatches();
    Batch current = Batch::Build();
    for (int y = 0; y < instancesY; ++y)
        for (int x = 0; x < instancesX; ++x) {
            current.AddObj(x, y, xScale, yScale, zScale);
            if (current.objects.size() == kBatchSize)
                _batches.push_back(std::exchange(current, {}));
        }
    // Keeps the partly filled last batch; a grid that divides evenly leaves it empty and it is
    // dropped.
    if (!current.objects.empty()) _batches.push_back(std::move(current));
    _isGenerated = true;
}

void GrassInstancer::ClearBatches() {
    if (registered_) engine::GrassRegistry::Remove(set_);
    registered_ = false;
    set_.batches.clear();
    set_.gpu.reset();
    for (Batch& batch : _batches) {
        batch.objects.clear();
        batch.matrices.clear();
    }
    _batches.clear();
    _isGenerated = false;
}

void GrassInstancer::OnStart() {
    // _isGenerated stays false here, so later enables register nothing either.
    if (engine::Application::IsHeadless()) return;
    GenerateBatches();
    // The grid starts at `_position` in the object's space; the matrices are made world ones
    // once, so the renderer reads them as they are.
    const engine::Mat4 world =
        GetNode().WorldMatrix() * engine::Mat4::TRS(_position, {}, engine::Vec3::One());
    // Changes the matrices in place, so it must run exactly once after each GenerateBatches; a
    // second pass would apply the object's transform twice.
    for (Batch& batch : _batches)
        for (engine::Mat4& matrix : batch.matrices) matrix = world * matrix;
    Register();
}

void GrassInstancer::OnEnable() {
    // False on the first enable, before OnStart. Later enables reuse the stored world matrices, so
    // a move made since then is not followed.
    if (_isGenerated) Register();
}

void GrassInstancer::OnDisable() {
    if (registered_) engine::GrassRegistry::Remove(set_);
    registered_ = false;
}

void GrassInstancer::Register() {
    _step = std::min(_step, static_cast<int>(_batches.size()));
    set_.mesh = mesh;
    set_.color = objMat;
    set_.batches.clear();
    for (const Batch& batch : _batches) set_.batches.emplace_back(batch.matrices);
    engine::GrassRegistry::Add(set_);
    registered_ = true;
}

}  // namespace game

#include "game/production/conveer_moving_part.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConveerMovingPart)

engine::Material* ConveerMovingPart::BeltMaterial() {
    if (_material) return _material;
    engine::MeshRenderer* renderer =
        _renderer ? _renderer : GetNode().GetComponent<engine::MeshRenderer>();
    if (!renderer) return nullptr;
    _material = &renderer->GetMaterial(0);
    _step = _targetOffset;
    return _material;
}

bool ConveerMovingPart::IsMoving() const {
    return _offsetCor && GetScene().GetEngine().Routines().IsRunning(_offsetCor);
}

void ConveerMovingPart::StartMovingCor() {
    _wanted = true;
    if (IsMoving() || !GetNode().ActiveInHierarchy()) return;
    _offsetCor = StartRoutine(MovingCor());
}

void ConveerMovingPart::StopMovingCor() {
    _wanted = false;
    if (_offsetCor) StopRoutine(_offsetCor);
    _offsetCor = {};
}

// A belt asked to run before its object was live, or hidden while running, runs once shown.
void ConveerMovingPart::OnEnable() {
    if (_wanted) StartMovingCor();
}

void ConveerMovingPart::Upgrade(float multiplier) {
    ChangeCycle(1.0f / (multiplier + 1.0f));
}

void ConveerMovingPart::Downgrade(float multiplier) {
    ChangeCycle(multiplier + 1.0f);
}

// A belt stopped by a fire stays stopped; only a running belt is restarted at its new speed.
void ConveerMovingPart::ChangeCycle(float factor) {
    const bool wanted = _wanted;
    StopMovingCor();
    _time *= factor;
    if (wanted) StartMovingCor();
}

engine::Routine ConveerMovingPart::MovingCor() {
    engine::Material* material = BeltMaterial();
    if (!material) co_return;
    const auto map = engine::material_props::kBaseMap;
    _startOffset = material->GetTextureOffset(map);
    _targetOffset = _startOffset + _step;
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        // A whole texture width per cycle, so jumping back to the start looks continuous.
        if (_time > 0 && elapsed >= _time) elapsed = std::fmod(elapsed, _time);
        const float t = _time > 0 ? std::min(1.0f, elapsed / _time) : 0.0f;
        material->SetTextureOffset(map, _startOffset + (_targetOffset - _startOffset) * t);
    }
}

}  // namespace game

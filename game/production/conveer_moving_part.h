#pragma once
// A conveyor's belt surface: scrolls its material's texture by one texture width towards -u
// per cycle of `_time` seconds, so the belt seems to run. Speed steps shorten or lengthen the
// cycle.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class ConveerMovingPart final : public engine::Component {
    ENGINE_COMPONENT(ConveerMovingPart)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_time", &ConveerMovingPart::_time, 1.0f);
        f.Add("_renderer", &ConveerMovingPart::_renderer).Optional();
    }

    // Starts scrolling unless it scrolls already.
    void StartMovingCor();
    void StopMovingCor();
    bool IsMoving() const;
    // One speed step: the cycle becomes _time / (multiplier + 1), or _time * (multiplier + 1).
    void Upgrade(float multiplier);
    void Downgrade(float multiplier);
    float CycleTime() const { return _time; }

protected:
    void OnEnable() override;

private:
    engine::Routine MovingCor();
    // The belt's material, taken from the renderer (this object's own if none is set).
    engine::Material* BeltMaterial();
    void ChangeCycle(float factor);

    float _time = 1.0f;
    engine::MeshRenderer* _renderer = nullptr;

    engine::Material* _material = nullptr;
    engine::RoutineHandle _offsetCor;
    bool _wanted = false;  // whether the belt should be scrolling
    engine::Vec2 _targetOffset{-1, 0};
    engine::Vec2 _startOffset{0, 0};
    engine::Vec2 _step{};
};

}  // namespace game

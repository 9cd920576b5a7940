#pragma once
// A roof that turns see-through while the player stands under it: on the roof's trigger
// volume, every material of the roof fades to `_targetAlpha` when the player comes in and
// back to opaque when it leaves, each fade starting from wherever the last one got to.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HidingRoofTrigger final : public engine::Component {
    ENGINE_COMPONENT(HidingRoofTrigger)
public:
    static constexpr std::string_view kPlayerTag = "Player";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_targetAlpha", &HidingRoofTrigger::_targetAlpha, 0.25f);
        f.Add("_animationTime", &HidingRoofTrigger::_animationTime, 0.5f);
        f.Add("_roof", &HidingRoofTrigger::_roof);
    }

    bool IsHidden() const { return _isHide; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void FadeTo(float alpha);

    float _targetAlpha = 0.25f;
    float _animationTime = 0.5f;
    engine::MeshRenderer* _roof = nullptr;
    bool _isHide = false;
};

}  // namespace game

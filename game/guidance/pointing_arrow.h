#pragma once
// A world arrow under the player pointing at a place to go (the first building's root item, the
// upgrade shop): started by START_ARROW_POINTING with the target, stopped by
// STOP_ARROW_POINTING. Close to the target the arrow hides but keeps running, and shows again
// when the player walks away.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Node;
}

namespace game {

class PointingArrow final : public engine::Component {
    ENGINE_COMPONENT(PointingArrow)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_turnSpeed", &PointingArrow::_turnSpeed, 0.4f);
        f.Add("_deactivateDistance", &PointingArrow::_deactivateDistance, 1.0f);
        f.Add("_arrowObject", &PointingArrow::_arrowObject);
        f.Add("_player", &PointingArrow::_player).Optional();  // set by the scene
    }

    void StartPointing(engine::Node* target);
    void StopPointing();

    bool IsActive() const { return _isActive; }
    const engine::Node* Target() const { return _target.Get(); }
    const engine::Node& ArrowObject() const { return *_arrowObject; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    float _turnSpeed = 0.4f;
    float _deactivateDistance = 1.0f;
    engine::Node* _arrowObject = nullptr;
    engine::Node* _player = nullptr;
    engine::Weak<engine::Node> _target;
    bool _isActive = false;
};

}  // namespace game

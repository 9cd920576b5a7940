#pragma once
// The tutorial's world arrow: it stands at the player, turns towards `_target` and hides while
// the player is within _deactivateDistance of it (see ArrowFollow). It also counts the parts the
// player carries by kind from ON_PART_COLLECTED / ON_PART_OFFLOADED, so a tutorial can decide
// where to send the player next (CalculateTarget) without asking the stack. The first part of a
// kind only opens its count; a tutorial that recomputes every frame covers that frame.

#include <array>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

class TutorialBase : public engine::Component {
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_turnSpeed", &TutorialBase::_turnSpeed, 0.4f);
        f.Add("_deactivateDistance", &TutorialBase::_deactivateDistance, 1.0f);
        f.Add("_sprite", &TutorialBase::_sprite).Optional();
        f.Add("_arrowObject", &TutorialBase::_arrowObject).Optional();
        f.Add("_player", &TutorialBase::_player).Optional();  // set by the scene
    }

    void PauseTutorial();
    void ContinueTutorial();
    virtual void EndTutorial();
    void DeleteArrow();
    void IncCount(PartType type);
    void DecCount(PartType type);
    virtual void CalculateTarget() {}

    bool IsActive() const { return _isActive; }
    bool ArrowShown() const;
    // The arrow as drawn: it stands at the player and faces where to go.
    const engine::Node* ArrowNode() const { return _sprite; }
    const engine::Node* Target() const { return _target.Get(); }
    // Carried parts of a kind by the count.
    int Count(PartType type) const {
        const int count = _parts[static_cast<std::size_t>(type)];
        return count < 0 ? 0 : count;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void SetTarget(engine::Node* target) { _target = target; }
    bool HasPlayer() const { return _player != nullptr; }

private:
    void ShowArrow(bool show);

    float _turnSpeed = 0.4f;
    float _deactivateDistance = 1.0f;
    engine::Node* _sprite = nullptr;
    engine::Node* _arrowObject = nullptr;
    engine::Node* _player = nullptr;
    engine::Weak<engine::Node> _target;
    // By kind; -1 is "no entry yet".
    std::array<int, 6> _parts{-1, -1, -1, -1, -1, -1};
    bool _isActive = false;
    bool _near = false;  // hidden for being within the deactivate distance
};

}  // namespace game

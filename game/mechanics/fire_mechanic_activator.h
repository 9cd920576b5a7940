#pragma once
// One conveyor that can catch fire. While enabled it is on the managers' list of conveyors a
// fire may break out on (so a hidden stage's conveyors never burn). Starting a fire plays the
// fire sound, puts the two flames on the top of its trigger's bounds, one on each half along
// the longer horizontal side, stops the conveyor and shows the put-out button; the press hands
// the fire to the hose controller.
//
// A conveyor of an earlier stage can be set to burn only once the player has reached the level
// where fires first break out (_fromLevel, level data): on the next pass through the stages.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class CheckReport;
class Collider;
class Node;
struct Bounds;
}  // namespace engine

namespace game {

class Conveer;
class FireMechanicCanvas;
class FireMechanicController;
class VisualEffect;

class FireMechanicActivator final : public engine::Component {
    ENGINE_COMPONENT(FireMechanicActivator)
public:
    template <class F>
    static void Reflect(F& f) {
        // A station may stand in a prefab of its own; the scene names the conveyor (often a shared
        // one) it watches.
        f.Add("_targetConveer", &FireMechanicActivator::_targetConveerNode).Optional();
        f.Add("_trigger", &FireMechanicActivator::_trigger);
        f.Add("_mechanicCanvas", &FireMechanicActivator::_mechanicCanvas);
        f.Add("_mechanicController", &FireMechanicActivator::_mechanicController);
        f.Add("_fromLevel", &FireMechanicActivator::_fromLevel, 0);
        f.Check(&FireMechanicActivator::CheckConveer);
    }

    // A random point on the top face of one half of `bounds`, split along the longer horizontal
    // side (along z when both are equal).
    static engine::Vec3 RandomPointInBounds(const engine::Bounds& bounds, bool leftSide);

    void StartFire();
    void OnButtonClicked();
    // The level is being replaced: a fire still waiting for its button is called off.
    void ForceEnd();
    void SpawnParticles();

    bool IsWaitingForButton() const;
    // Whether this conveyor may burn on the current level.
    bool BurnsNow() const;
    Conveer* TargetConveer() const { return _targetConveer; }
    const FireMechanicCanvas* Canvas() const { return _mechanicCanvas; }
    const engine::Collider* Trigger() const { return _trigger; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckConveer(engine::CheckReport& report) const;

    engine::Node* _targetConveerNode = nullptr;
    engine::Collider* _trigger = nullptr;
    FireMechanicCanvas* _mechanicCanvas = nullptr;
    FireMechanicController* _mechanicController = nullptr;
    int _fromLevel = 0;
    Conveer* _targetConveer = nullptr;
    VisualEffect* flames_[2] = {nullptr, nullptr};
};

}  // namespace game

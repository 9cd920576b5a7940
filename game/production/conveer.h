#pragma once
// The base of both conveyor kinds (the part spawner and the converting conveyor): the
// scrolling belt, the speed-up step and the fire flag. Generators speed a conveyor up with
// Upgrade and slow it back with Downgrade; the fire mechanic stops it.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class ConveerMovingPart;

class Conveer : public engine::Component {
public:
    // The fields every conveyor declares ahead of its own.
    template <class F>
    static void ReflectConveer(F& f) {
        f.Add("_movingPart", &Conveer::_movingPart).Optional();
        f.Add("_upgradeMultiplier", &Conveer::_upgradeMultiplier, 0.1f);
    }

    bool IsOnFire() const { return _isOnFire; }
    float UpgradeMultiplier() const { return _upgradeMultiplier; }

    // One speed step of _upgradeMultiplier; the base changes only the belt's scroll.
    virtual void Upgrade();
    virtual void Downgrade();
    // The base does nothing; conveyors stop and resume their work.
    virtual void StartFireMechanic() {}
    virtual void EndFireMechanic() {}

    // The belt's scroll by an explicit step.
    void Upgrade(float multiplier);
    void Downgrade(float multiplier);
    void StartConveerMove();
    void StopConveerMove();

protected:
    Conveer() = default;

    ConveerMovingPart* _movingPart = nullptr;
    float _upgradeMultiplier = 0.1f;
    bool _isOnFire = false;
};

}  // namespace game

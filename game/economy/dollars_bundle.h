#pragma once
// One dollar bundle: thrown out on a little jump, then collected by the player walking over it
// (a collider tagged "Player" coming within _pickupRadius of it) or by itself one second after
// it was thrown. The pick-up is a plain overlap test on the fixed step rather than a physics
// trigger: pooled bundles come and go every second, and a physics object made and freed each
// time would cost the heap on every frame. A collected bundle goes back to its pool at once
// and its value travels to the balance with a coin flying to the currency counter.
//
// Every collected bundle reaches the balance exactly once. The value owed travels with the
// coin's arrival callback, never with the pooled bundle, so relaunching the bundle before its
// coin arrives cannot lose it; and the coin controller runs that callback at once when no coin
// image is free, or when it goes away with the coin still flying.
//
// A landed bundle whose parent is hidden is collected, not lost. One hidden while still in the
// air is not collected then: it lands where it is if shown again, and is collected at the
// second after its launch either way (the pool watches it while it is hidden), so a reward
// thrown from a place that goes away at once still reaches the balance. A landed bundle
// destroyed with its scene pays its value quietly (nobody is left to hear the event).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class DollarsBundle final : public engine::Component {
    ENGINE_COMPONENT(DollarsBundle)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_currency", &DollarsBundle::_currency, 20);
        f.Add("_pickupRadius", &DollarsBundle::_pickupRadius, 0.45f);
    }

    static constexpr float kJumpHeight = 1.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kAutoCollectSeconds = 1.0f;
    static constexpr float kDrop = 0.3f;  // how much lower than its start it lands

    int Currency() const { return _currency; }
    // Landed and lying there, waiting to be picked up.
    bool CanBeCollected() const { return _canBeCollected; }
    // Thrown and not yet collected.
    bool IsLaunched() const { return _launched; }
    // Hidden while in the air, not yet shown again.
    bool IsInterrupted() const { return _interrupted; }
    // When its second on the ground is over: the game time of its automatic collection.
    double CollectAt() const { return _launchedAt + kAutoCollectSeconds; }

    // Throws the bundle from where it is, worth `currency`.
    void Launch(int currency);
    // Picks it up: back to the pool, and a coin carries its value to the balance.
    void Collect();

protected:
    void OnFixedStep() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Land();
    void StartSpin();
    engine::Routine AutoCollect(float seconds);
    bool IsBeingDestroyed() const;
    void PayQuietly();

    int _currency = 20;
    float _pickupRadius = 0.45f;
    bool _canBeCollected = false;
    bool _launched = false;
    bool _interrupted = false;  // hidden while in the air
    double _launchedAt = 0;
};

}  // namespace game

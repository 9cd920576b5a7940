#pragma once
// One piece of an old house the bulldozer knocks down. A standing piece hangs in place (gravity
// off) with a trigger collider, so the bulldozer drives into it; the bulldozer's touch brings it
// down: it falls as a solid, sinks through the ground once it lands (its collider a trigger
// again), and is switched off when it reaches a volume tagged "DisablingTrigger". Pieces listed
// in `_destroingParts` come down with it. Each coming down and each landing shows a puff.
// A dynamite blast throws a piece instead (such a house may stand as kinematic solids, so the
// player walks round it): it flies as a solid with gravity and lands, sinks and is switched off
// the same way, without counting as knocked down.

#include <vector>

#include "engine/base/math.h"
#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class DestroyingHousePart final : public engine::Component {
    ENGINE_COMPONENT(DestroyingHousePart)
public:
    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kDisablingTag = "DisablingTrigger";
    // The ground puff's height where a piece lands.
    static constexpr float kPuffHeight = 0.5f;
    // A thrown piece that has fallen this low has missed the ground: it is switched off.
    static constexpr float kLostHeight = -20.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_destroingParts", &DestroyingHousePart::_destroingParts);
    }

    // Brings the piece down, once, and the pieces listed with it.
    void Destroy();
    // Throws the piece with an explosion force from `centre` (a dynamite blast).
    void Blow(float force, engine::Vec3 centre, float radius, float upwardsModifier);
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsThrown() const { return thrown_; }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody; }

    // Invoked once, when the piece comes down.
    engine::Signal<> OnDestroyed;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnFixedStep() override;

private:
    std::vector<DestroyingHousePart*> _destroingParts;
    engine::Collider* _collider = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    bool _isDestroyed = false;
    bool thrown_ = false;
};

}  // namespace game

#pragma once
// The pool of dollar bundles of a scene: `amount` idle bundles made from the template at
// creation, more made when the pool runs dry. One pool serves the scene; a later one removes
// itself.

#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/economy/template_pool.h"

namespace engine {
class Collider;
}

namespace game {

class DollarsBundle;

class DollarsPoolController final : public TemplatePool<DollarsBundle> {
    ENGINE_COMPONENT(DollarsPoolController)
public:
    // The registered pool, or null when none lives.
    static DollarsPoolController* Instance();

    // The oldest idle bundle (inactive), or a new one made under `parent`; null without a
    // usable template. The caller activates, parents and places it.
    DollarsBundle* GetPoolObject();
    // Gives the bundle its template's scale back, deactivates it and queues it.
    void ReturnToPool(DollarsBundle& bundle);
    // Collects a bundle hidden in the air at its time, unless it is shown again first.
    void Watch(DollarsBundle& bundle);
    // Whether a collider tagged "Player" reaches into the sphere.
    bool TouchesPlayer(engine::Vec3 centre, float radius);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Bundles wait under whatever they were thrown from; one destroyed with it reads null in
    // the pool.
    std::vector<engine::Weak<DollarsBundle>> _hidden;
    // The player's colliders, looked for again (at most once a second) when one has gone.
    std::vector<engine::Weak<engine::Collider>> _playerColliders;
    double _nextPlayerSearch = 0;
};

}  // namespace game

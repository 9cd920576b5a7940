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
#include "game/economy/ring_queue.h"

namespace engine {
class Collider;
}

namespace game {

class DollarsBundle;

class DollarsPoolController final : public engine::Component {
    ENGINE_COMPONENT(DollarsPoolController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("amount", &DollarsPoolController::amount, 0);
        f.Add("template", &DollarsPoolController::_template);
        f.Add("parent", &DollarsPoolController::parent).Optional();
        f.Check(&DollarsPoolController::CheckTemplate);
    }

    // The registered pool, or null when none lives.
    static DollarsPoolController* Instance();

    // The oldest idle bundle (inactive), or a new one made under `parent`; null without a
    // usable template. The caller activates, parents and places it.
    DollarsBundle* GetPoolObject();
    // Gives the bundle its template's scale back, deactivates it and queues it.
    void ReturnToPool(DollarsBundle& bundle);
    std::size_t IdleCount() const { return pool.Size(); }
    // Collects a bundle hidden in the air at its time, unless it is shown again first.
    void Watch(DollarsBundle& bundle);
    // Whether a collider tagged "Player" reaches into the sphere.
    bool TouchesPlayer(engine::Vec3 centre, float radius);

protected:
    // The pool has a template, and the template is a bundle.
    void CheckTemplate(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnUpdate() override;

private:
    DollarsBundle* MakeOne();

    int amount = 0;
    engine::PrefabRef _template;
    engine::Node* parent = nullptr;  // idle bundles are made here; the pool's own node if none
    // Bundles wait under whatever they were thrown from; one destroyed with it reads null here.
    RingQueue<engine::Weak<DollarsBundle>> pool;
    std::vector<engine::Weak<DollarsBundle>> _hidden;
    // The player's colliders, looked for again (at most once a second) when one has gone.
    std::vector<engine::Weak<engine::Collider>> _playerColliders;
    double _nextPlayerSearch = 0;
    engine::Vec3 _templateScale = engine::Vec3::One();
    bool _scaleKnown = false;
};

}  // namespace game

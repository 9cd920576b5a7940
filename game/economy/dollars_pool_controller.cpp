/*
 * Registers the scene's one bundle pool, hands bundles out and takes them back through the base
 * class queue, and answers for them whether the player is near. Each update it also goes through
 * the bundles hidden in mid-air and collects those whose time has come. Both the watched bundles
 * and the player's colliders are held weakly, so either may be destroyed at any time and simply
 * reads null here.
 */
#include "game/economy/dollars_pool_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/economy/dollars_bundle.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DollarsPoolController)

namespace {
engine::Weak<DollarsPoolController> gInstance;
constexpr std::string_view kPlayerTag = "Player";
constexpr double kPlayerSearchSeconds = 1.0;

bool Overlaps(const engine::Bounds& box, engine::Vec3 centre, float radius) {
    // The point of the box closest to the centre. A centre inside the box is its own nearest
    // point, giving distance 0 and a hit.
    const engine::Vec3 nearest{std::clamp(centre.x, box.min.x, box.max.x),
                               std::clamp(centre.y, box.min.y, box.max.y),
                               std::clamp(centre.z, box.min.z, box.max.z)};
    // Squares are compared to spare the root: a gap of 0.4 against a radius of 0.45 is 0.16 <=
    // 0.2025, a touch.
    return engine::Dot(nearest - centre, nearest - centre) <= radius * radius;
}
}  // namespace

DollarsPoolController* DollarsPoolController::Instance() {
    return gInstance.Get();
}

void DollarsPoolController::OnCreate() {
    // A second pool leaves before Fill, so it makes no bundles. Once the registered pool is
    // destroyed the weak pointer reads null and the next one may register.
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
    _hidden.reserve(16);
    Fill(16);
}

void DollarsPoolController::Watch(DollarsBundle& bundle) {
    // A bundle hidden, shown and hidden again between updates must not be listed twice.
    for (const engine::Weak<DollarsBundle>& watched : _hidden)
        if (watched.Get() == &bundle) return;
    _hidden.push_back(&bundle);
}

void DollarsPoolController::OnUpdate() {
    const double now = engine::Time::GameTime();
    for (std::size_t i = 0; i < _hidden.size();) {
        DollarsBundle* bundle = _hidden[i].Get();
        if (bundle && bundle->IsInterrupted() && now < bundle->CollectAt()) {
            ++i;
            continue;
        }
        // Erased before Collect runs, so the entry is gone whatever that call does to the list.
        // The index stays put because the next entry has slid into its place.
        _hidden.erase(_hidden.begin() + static_cast<std::ptrdiff_t>(i));
        // A bundle shown again in the meantime is only dropped from the list.
        if (bundle && bundle->IsInterrupted()) bundle->Collect();
    }
}

bool DollarsPoolController::TouchesPlayer(engine::Vec3 centre, float radius) {
    const bool lost = _playerColliders.empty() ||
                      std::any_of(_playerColliders.begin(), _playerColliders.end(),
                                  [](const engine::Weak<engine::Collider>& c) { return !c; });
    // The time is noted even when nothing is found: a search at 12.0 with no player allows the
    // next at 13.0. Until then the colliders still alive go on being tested.
    if (lost && engine::Time::GameTime() >= _nextPlayerSearch) {
        _nextPlayerSearch = engine::Time::GameTime() + kPlayerSearchSeconds;
        _playerColliders.clear();
        for (engine::Collider* collider : GetScene().FindObjectsOfType<engine::Collider>())
            if (collider->GetNode().CompareTag(kPlayerTag)) _playerColliders.push_back(collider);
    }
    for (const engine::Weak<engine::Collider>& weak : _playerColliders)
        if (const engine::Collider* collider = weak.Get();
            collider && collider->IsActiveAndEnabled() &&
            Overlaps(collider->WorldBounds(), centre, radius))
            return true;
    return false;
}

DollarsBundle* DollarsPoolController::GetPoolObject() {
    return Take();
}

void DollarsPoolController::ReturnToPool(DollarsBundle& bundle) {
    engine::Node& node = bundle.GetNode();
    // The scale is restored before queueing, so the next taker gets the bundle at template size.
    node.SetLocalScale(TemplateScale());
    node.SetActive(false);
    Queue(bundle);
}

}  // namespace game

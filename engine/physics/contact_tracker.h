#pragma once
// Turns the pairs of colliders found touching in each fixed step into enter / stay / exit calls
// on the components of both sides (the rules are in collider.h). Knows nothing of Bullet.
//
// Per step: BeginStep, then AddTrigger / AddCollision for every touching pair, then Deliver.
// Forget is called when a collider stops being enabled; it delivers that collider's exits at
// once. Lists are kept between steps, so steady-state steps do not allocate.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;

class ContactTracker {
public:
    ContactTracker();

    // Room for a busy stage's pairs from the start: lists grow only past their largest size so
    // far, and a stage reaches that at a moment nobody can foresee.
    static constexpr std::size_t kInitialPairs = 256;

    void BeginStep();
    void AddTrigger(Collider& a, Collider& b);
    // `contacts` are seen from `a`: normals point from b towards a.
    void AddCollision(Collider& a, Collider& b, Vec3 velocityA, Vec3 velocityB,
                      std::span<const ContactPoint> contacts);
    void Deliver();
    void Forget(Collider& collider);

private:
    struct Pair {
        std::uint64_t firstId = 0;
        std::uint64_t secondId = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool entered = false;
        // Collisions only: contacts seen from `first`, in points_.
        std::uint32_t contactOffset = 0;
        std::uint32_t contactCount = 0;
        Vec3 velocityFirst;
        Vec3 velocitySecond;
    };
    enum class EventKind { Enter, Stay, Exit, CollisionEnter };
    struct Event {
        EventKind kind;
        std::uint64_t firstId;
        std::uint64_t secondId;
        Weak<Collider> first;
        Weak<Collider> second;
        std::uint32_t contactOffset;
        std::uint32_t contactCount;
        Vec3 velocityFirst;
        Vec3 velocitySecond;
    };

    static Pair MakePair(Collider& a, Collider& b, bool& swapped);
    static void SortUnique(std::vector<Pair>& pairs);
    static Pair* Find(std::vector<Pair>& pairs, std::uint64_t firstId, std::uint64_t secondId);
    void DiffTriggers();
    void DiffCollisions();
    void DeliverEvent(Event& event);

    std::vector<Pair> triggers_, nextTriggers_;
    std::vector<Pair> touching_, nextTouching_;
    std::vector<ContactPoint> points_;
    std::vector<Event> events_;
    std::vector<Event> exits_;
    std::vector<std::pair<Collider*, Collider*>> leaving_;  // trigger pairs Forget is ending
};

}  // namespace engine

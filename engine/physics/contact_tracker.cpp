#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <typeinfo>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Rigidbody is final: its exact type says it, without a dynamic_cast over every component of
// the node for every call delivered.
bool HasRigidbody(const Node& node) {
    for (const auto& component : node.Components())
        if (typeid(*component) == typeid(Rigidbody)) return true;
    return false;
}

// Calls `call` on every component that hears about `collider`: those of its node and, when the
// collider sits below its rigidbody, those of the rigidbody's node. The rigidbody is looked up
// whatever its state, so that a deactivated body still hears its exits.
template <class Call>
void ForEachReceiver(Collider& collider, Call call) {
    auto deliver = [&call](Node& node) {
        for (std::size_t i = 0; i < node.Components().size(); ++i) {
            Component* component = node.Components()[i].get();
            if (component->IsCreated()) call(*component);
        }
    };
    Node& own = collider.GetNode();
    deliver(own);
    if (HasRigidbody(own)) return;
    for (Node* up = own.Parent(); up; up = up->Parent())
        if (HasRigidbody(*up)) {
            deliver(*up);
            return;
        }
}

bool KeyLess(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) {
    return a1 != b1 ? a1 < b1 : a2 < b2;
}

}  // namespace

ContactTracker::Pair ContactTracker::MakePair(Collider& a, Collider& b, bool& swapped) {
    swapped = b.Id() < a.Id();
    Pair pair;
    pair.first = swapped ? &b : &a;
    pair.second = swapped ? &a : &b;
    pair.firstId = pair.first->Id();
    pair.secondId = pair.second->Id();
    return pair;
}

ContactTracker::ContactTracker() {
    for (std::vector<Pair>* pairs : {&triggers_, &nextTriggers_, &touching_, &nextTouching_})
        pairs->reserve(kInitialPairs);
    events_.reserve(kInitialPairs);
    exits_.reserve(kInitialPairs);
    points_.reserve(kInitialPairs);
    leaving_.reserve(kInitialPairs);
}

void ContactTracker::SortUnique(std::vector<Pair>& pairs) {
    // Duplicates of a pair keep the order they were reported in (their contacts lie at rising
    // offsets; trigger duplicates are identical), so unique keeps the first as a stable sort
    // would, without the buffer stable_sort takes from the heap on every step.
    auto less = [](const Pair& x, const Pair& y) {
        if (x.firstId != y.firstId || x.secondId != y.secondId)
            return KeyLess(x.firstId, x.secondId, y.firstId, y.secondId);
        return x.contactOffset < y.contactOffset;
    };
    std::sort(pairs.begin(), pairs.end(), less);
    auto same = [](const Pair& x, const Pair& y) {
        return x.firstId == y.firstId && x.secondId == y.secondId;
    };
    pairs.erase(std::unique(pairs.begin(), pairs.end(), same), pairs.end());
}

ContactTracker::Pair* ContactTracker::Find(std::vector<Pair>& pairs, std::uint64_t firstId,
                                           std::uint64_t secondId) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair{firstId, secondId},
                               [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                   return KeyLess(p.firstId, p.secondId, k.first, k.second);
                               });
    if (it == pairs.end() || it->firstId != firstId || it->secondId != secondId) return nullptr;
    return &*it;
}

void ContactTracker::BeginStep() {
    nextTriggers_.clear();
    nextTouching_.clear();
    points_.clear();
}

void ContactTracker::AddTrigger(Collider& a, Collider& b) {
    bool swapped = false;
    nextTriggers_.push_back(MakePair(a, b, swapped));
}

void ContactTracker::AddCollision(Collider& a, Collider& b, Vec3 velocityA, Vec3 velocityB,
                                  std::span<const ContactPoint> contacts) {
    bool swapped = false;
    Pair pair = MakePair(a, b, swapped);
    pair.contactOffset = static_cast<std::uint32_t>(points_.size());
    pair.contactCount = static_cast<std::uint32_t>(contacts.size());
    pair.velocityFirst = swapped ? velocityB : velocityA;
    pair.velocitySecond = swapped ? velocityA : velocityB;
    for (ContactPoint point : contacts) {
        if (swapped) point.normal = -point.normal;
        points_.push_back(point);
    }
    nextTouching_.push_back(pair);
}

void ContactTracker::DiffTriggers() {
    auto event = [](EventKind kind, const Pair& p) {
        return Event{kind, p.firstId, p.secondId, p.first, p.second, 0, 0, {}, {}};
    };
    std::size_t i = 0, j = 0;
    while (i < triggers_.size() || j < nextTriggers_.size()) {
        const bool oldOnly =
            j == nextTriggers_.size() ||
            (i < triggers_.size() && KeyLess(triggers_[i].firstId, triggers_[i].secondId,
                                             nextTriggers_[j].firstId, nextTriggers_[j].secondId));
        if (oldOnly) {
            if (triggers_[i].entered) exits_.push_back(event(EventKind::Exit, triggers_[i]));
            ++i;
            continue;
        }
        Pair& next = nextTriggers_[j++];
        const bool newOnly =
            i == triggers_.size() ||
            KeyLess(next.firstId, next.secondId, triggers_[i].firstId, triggers_[i].secondId);
        if (!newOnly) next.entered = triggers_[i++].entered;
        events_.push_back(event(next.entered ? EventKind::Stay : EventKind::Enter, next));
    }
}

void ContactTracker::DiffCollisions() {
    std::size_t i = 0;
    for (const Pair& next : nextTouching_) {
        while (i < touching_.size() &&
               KeyLess(touching_[i].firstId, touching_[i].secondId, next.firstId, next.secondId))
            ++i;
        const bool known = i < touching_.size() && touching_[i].firstId == next.firstId &&
                           touching_[i].secondId == next.secondId;
        if (!known)
            events_.push_back(Event{EventKind::CollisionEnter, next.firstId, next.secondId,
                                    next.first, next.second, next.contactOffset, next.contactCount,
                                    next.velocityFirst, next.velocitySecond});
    }
}

void ContactTracker::Deliver() {
    SortUnique(nextTriggers_);
    SortUnique(nextTouching_);
    events_.clear();
    exits_.clear();
    DiffTriggers();
    DiffCollisions();
    triggers_.swap(nextTriggers_);
    touching_.swap(nextTouching_);
    // Callbacks may disable colliders (Forget) but never add events to these lists.
    for (Event& event : exits_) DeliverEvent(event);
    for (Event& event : events_) DeliverEvent(event);
}

void ContactTracker::DeliverEvent(Event& event) {
    Collider* a = event.first.Get();
    Collider* b = event.second.Get();
    if (!a || !b) return;
    switch (event.kind) {
        case EventKind::Exit:
            ForEachReceiver(*a, [b](Component& c) { c.OnTriggerExit(*b); });
            ForEachReceiver(*b, [a](Component& c) { c.OnTriggerExit(*a); });
            return;
        case EventKind::Enter:
        case EventKind::Stay: {
            Pair* pair = Find(triggers_, event.firstId, event.secondId);
            if (!pair) return;  // one side left during an earlier call of this step
            const bool enter = event.kind == EventKind::Enter;
            if (enter) pair->entered = true;
            ForEachReceiver(*a, [b, enter](Component& c) {
                enter ? c.OnTriggerEnter(*b) : c.OnTriggerStay(*b);
            });
            // The first side may have disabled the second; it has had its exit then.
            if (!Find(triggers_, event.firstId, event.secondId)) return;
            ForEachReceiver(*b, [a, enter](Component& c) {
                enter ? c.OnTriggerEnter(*a) : c.OnTriggerStay(*a);
            });
            return;
        }
        case EventKind::CollisionEnter: {
            if (!Find(touching_, event.firstId, event.secondId)) return;
            std::span<ContactPoint> contacts(points_.data() + event.contactOffset,
                                             event.contactCount);
            const Collision forA{b, &b->GetNode(), b->AttachedRigidbody(),
                                 event.velocitySecond - event.velocityFirst, contacts};
            ForEachReceiver(*a, [&forA](Component& c) { c.OnCollisionEnter(forA); });
            if (!Find(touching_, event.firstId, event.secondId)) return;
            for (ContactPoint& point : contacts) point.normal = -point.normal;
            const Collision forB{a, &a->GetNode(), a->AttachedRigidbody(),
                                 event.velocityFirst - event.velocitySecond, contacts};
            ForEachReceiver(*b, [&forB](Component& c) { c.OnCollisionEnter(forB); });
            return;
        }
    }
}

void ContactTracker::Forget(Collider& collider) {
    auto involves = [&collider](const Pair& p) {
        return p.first == &collider || p.second == &collider;
    };
    // Collected first: the exit calls may disable further colliders, which re-enters here. A
    // nested call stacks its pairs above these and takes them off again before returning.
    const std::size_t from = leaving_.size();
    for (const Pair& p : triggers_)
        if (p.entered && involves(p)) leaving_.emplace_back(p.first, p.second);
    const std::size_t to = leaving_.size();
    std::erase_if(triggers_, involves);
    std::erase_if(touching_, involves);
    for (std::size_t i = from; i < to; ++i) {
        const auto [a, b] = leaving_[i];  // a copy: a nested call may move the list
        ForEachReceiver(*a, [b = b](Component& c) { c.OnTriggerExit(*b); });
        ForEachReceiver(*b, [a = a](Component& c) { c.OnTriggerExit(*a); });
    }
    leaving_.resize(from);
}

}  // namespace engine

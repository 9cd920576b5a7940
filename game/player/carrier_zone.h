#pragma once
// The carriers standing in a zone (a pile, a converter's input, a sell point), each with the
// routine the zone runs for it. A carrier may touch the zone with several colliders (a bot's
// body and its reach): it comes in with the first and leaves with the last, so a collider
// leaving never cuts the routine of a carrier that is still inside. A carrier has one routine
// at most: a second one beside the first would keep working for it after it walked away.
//
// States per carrier: outside → inside and waiting (no routine) ↔ inside with a running routine
// → outside. Starting a routine touches only the routine, never the count of colliders.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {

template <class Carrier>
class CarrierZone {
public:
    // Routines are run on the zone's component, so they end with its node.
    explicit CarrierZone(engine::Component& owner) : owner_(owner) {}
    CarrierZone(const CarrierZone&) = delete;
    CarrierZone& operator=(const CarrierZone&) = delete;

    // The carrier a collider belongs to: on the collider's own node or above it.
    static Carrier* CarrierOf(engine::Collider& collider) {
        engine::Node& node = collider.GetNode();
        if (Carrier* carrier = node.GetComponent<Carrier>()) return carrier;
        return node.GetComponentInParent<Carrier>();
    }

    // Counts one collider of the carrier in; true when it is the carrier's first (it came in).
    bool Enter(Carrier& carrier) {
        if (Entry* entry = Find(carrier)) {
            ++entry->colliders;
            return false;
        }
        // Carriers that went away without leaving (destroyed) make room first.
        std::erase_if(entries_, [](const Entry& e) { return !e.carrier; });
        entries_.push_back(Entry{&carrier, {}, 1});
        return true;
    }

    // Counts one collider out; true when it was the carrier's last: its routine is stopped and
    // the zone forgets it.
    bool Leave(Carrier& carrier) {
        Entry* entry = Find(carrier);
        if (!entry || --entry->colliders > 0) return false;
        if (entry->routine) owner_.StopRoutine(entry->routine);
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        return true;
    }

    bool Contains(const Carrier& carrier) const { return Find(carrier) != nullptr; }
    // Inside, and its routine is running.
    bool IsRunning(const Carrier& carrier) const {
        const Entry* entry = Find(carrier);
        return entry && Running(entry->routine);
    }
    // Inside without a routine: a later stay may start one.
    bool IsWaiting(const Carrier& carrier) const {
        const Entry* entry = Find(carrier);
        return entry && !Running(entry->routine);
    }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    // Runs the carrier's routine in place of the one it had; nothing for a carrier outside.
    void Start(Carrier& carrier, engine::Routine routine) {
        Entry* entry = Find(carrier);
        if (!entry) return;
        if (entry->routine) owner_.StopRoutine(entry->routine);
        entry->routine = {};
        const engine::RoutineHandle handle = owner_.StartRoutine(std::move(routine));
        // The routine ran up to its first wait already and may have ended there, or made the
        // carrier leave.
        if (!Running(handle)) return;
        if ((entry = Find(carrier))) entry->routine = handle;
    }

    // Told by a routine that ends by itself: its carrier stays inside, waiting.
    void Ended(const engine::Weak<Carrier>& carrier) {
        if (const Carrier* c = carrier.Get())
            if (Entry* entry = Find(*c)) entry->routine = {};
    }

    // Forgets every carrier; the owner has stopped their routines (it was disabled).
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        engine::Weak<Carrier> carrier;
        engine::RoutineHandle routine;
        int colliders = 0;
    };

    bool Running(engine::RoutineHandle handle) const {
        return handle && owner_.GetScene().GetEngine().Routines().IsRunning(handle);
    }
    Entry* Find(const Carrier& carrier) {
        for (Entry& entry : entries_)
            if (entry.carrier.Get() == &carrier) return &entry;
        return nullptr;
    }
    const Entry* Find(const Carrier& carrier) const {
        for (const Entry& entry : entries_)
            if (entry.carrier.Get() == &carrier) return &entry;
        return nullptr;
    }

    engine::Component& owner_;
    std::vector<Entry> entries_;
};

}  // namespace game

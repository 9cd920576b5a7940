/*
 * Holds deferred callbacks in one flat vector, each tagged with the component that owns it, so
 * that they can be dropped singly, by owner or all together.
 */
#pragma once
// Delayed and repeating calls in game time.

#include <functional>
#include <vector>

#include "engine/runtime/routine.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    InvokeHandle Add(const Component* owner, double due, float interval,
                     std::function<void()> call);
    void Cancel(InvokeHandle handle);
    void CancelAll(const Component* owner);
    bool IsPending(InvokeHandle handle) const;
    void Tick(double now);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        // An absolute game time, not a delay: Component passes GameTime() plus the delay.
        double due;
        float interval;  // <= 0: once
        std::function<void()> call;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    // Starts at 1 because a handle with id 0 tests false.
    std::uint64_t nextId_ = 1;
};

}  // namespace engine

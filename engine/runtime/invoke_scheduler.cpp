/*
 * Keeps delayed and repeating calls in one list and runs those that are due on each Tick.
 * Cancelling only marks entries dead; Tick erases them after its loop, so a running call may
 * cancel itself or others.
 */
#include "engine/runtime/invoke_scheduler.h"

#include <algorithm>

namespace engine {

InvokeHandle InvokeScheduler::Add(const Component* owner, double due, float interval,
                                  std::function<void()> call) {
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, owner, due, interval, std::move(call)});
    return {id};
}

void InvokeScheduler::Cancel(InvokeHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) e.dead = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.dead = true;
}

bool InvokeScheduler::IsPending(InvokeHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead; });
}

void InvokeScheduler::Tick(double now) {
    // The count is fixed here, so calls added during this Tick wait for the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].due > now + 1e-9) continue;
        // Copy the call: it may add invokes and grow the list.
        auto call = entries_[i].call;
        // The next time counts from the due time, not from now, so late Ticks cause no drift. An
        // entry runs at most once per Tick: due 1.0, interval 0.5 and now 2.2 leave due at 1.5,
        // and the next Tick runs it again.
        if (entries_[i].interval > 0)
            entries_[i].due += entries_[i].interval;
        else
            entries_[i].dead = true;
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine

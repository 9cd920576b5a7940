/*
 * Owns the coroutine frames of started routines and resumes each one when its wait is over. Start
 * takes the frame over and runs it to its first wait; Tick then asks Ready about each entry and
 * passes the ready ones to Resume. Stopping or finishing only marks an entry dead, and the
 * outermost Tick erases dead entries at its end, so indices held by a running Tick or Resume keep
 * their meaning.
 */
#include "engine/runtime/routine_scheduler.h"

#include <algorithm>

#include "engine/runtime/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // Takes the frame away from `routine`, whose destructor would otherwise destroy it when Start
    // returns.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, owner, handle});
    Resume(entries_.size() - 1);
    return {id};
}

void RoutineScheduler::Kill(Entry& entry) {
    entry.dead = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id && !e.dead) Kill(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && !e.dead) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    const WaitState& w = entry.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            // The game clock is a sum of rounded frame deltas; the tiny slack keeps a wait from
            // costing an extra frame when the sum lands just under the target.
            return Time::GameTime() + 1e-9 >= w.until;
        case WaitKind::RealSeconds:
            return Time::RealTime() + 1e-9 >= w.until;
        case WaitKind::Until:
            // An empty condition counts as met, since calling an empty std::function throws.
            return !w.condition || w.condition();
        case WaitKind::Routine:
            // An id that is no longer listed, or 0 from an empty handle, is not running, so such a
            // wait ends at the next check.
            return !IsRunning({w.routine});
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    entries_[index].running = true;
    // A copy of the handle, because the entry it came from may move while the routine runs.
    Routine::Handle handle = entries_[index].handle;
    handle.resume();
    // Starting routines inside this one may have grown the list; look the entry up again.
    Entry& e = entries_[index];
    e.running = false;
    // The final suspend keeps a finished frame alive, so done() can be read here and the frame has
    // to be destroyed by hand. A dead entry that is not done was stopped during its own run, when
    // Kill had to leave the frame alone.
    if (handle.done() || e.dead) {
        e.dead = true;
        handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Tick() {
    ++tickDepth_;
    // Routines started during this tick already ran to their first wait; they resume next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A routine stopped earlier in this tick has lost its frame, and Ready would read the
        // promise through a null handle.
        if (entries_[i].dead || !entries_[i].handle) continue;
        if (Ready(entries_[i])) Resume(i);
    }
    --tickDepth_;
    if (tickDepth_ == 0)
        std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
}

}  // namespace engine

/*
 * Keeps tween and sequence records in a chunked pool and moves them through one cycle. Acquire
 * takes an index from free_, Activate lists it in active_, and Update advances it through Goto
 * until Finish or Dispose ends it. Ended records wait in released_ until the walk is over, and
 * only then does Release put them back in free_. Callbacks may call back into the manager in
 * mid-walk, so the code relies on three marks: alive, generation (which makes old handles stale)
 * and epoch (which shows that a record was restarted, completed or ended meanwhile).
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>

#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace engine::tween {
namespace {

// Numbers managers from 1 up, so a handle kept from one manager does not resolve in another that
// uses the same index and generation.
std::atomic<std::uint64_t> gSerials{0};

double Now(const detail::Record& record) {
    return record.realTime ? Time::RealTime() : Time::GameTime();
}

}  // namespace

using detail::Handle;
using detail::kNoRecord;
using detail::Record;

TweenManager::TweenManager() : serial_(++gSerials) {}
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    return Engine::Current().GetService<TweenManager>();
}

TweenManager* TweenManager::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<TweenManager>() : nullptr;
}

// Records live in separately allocated chunks: growing chunks_ moves the pointers but not the
// records, so a Record& held across a callback that makes tweens stays valid.
std::uint32_t TweenManager::Acquire() {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Chunk>());
        for (std::uint32_t i = 0; i < kChunkSize; ++i) {
            detail::Record& record = chunks_.back()->records[i];
            record.self = base + i;
            // Room for what shakes, paths and sequences keep, so that the first tween of a kind
            // a record has not held yet does not reach the heap.
            record.scratch.points.reserve(kScratchPoints);
            record.scratch.lengths.reserve(kScratchPoints);
            record.children.reserve(kSequenceChildren);
        }
        // Lowest index on top, so records are handed out in address order.
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
        // A record is back in the pool only once it has left these lists, so they never hold
        // more than every record: sized now, activating a tween never regrows them.
        active_.reserve(chunks_.size() * kChunkSize);
        released_.reserve(chunks_.size() * kChunkSize);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
}

// A driver, if the record has one, is already in place by now. The clock starts at the present
// time, so the first step covers only the time since creation.
Handle TweenManager::Activate(std::uint32_t index, Object* target, int part, float duration) {
    Record& r = At(index);
    r.alive = true;
    r.duration = std::max(0.0f, duration);
    if (target) {
        r.target = {target->Id(), part};
        r.hasTarget = true;
        r.targetLife = Weak<Object>(target);
    }
    r.clock = Now(r);
    active_.push_back(index);
    ++aliveCount_;
    return {serial_, index, r.generation};
}

Handle TweenManager::CreateSequence() {
    const std::uint32_t index = Acquire();
    At(index).isSequence = true;
    At(index).ease = Ease::Linear;  // a sequence's children carry their own eases
    return Activate(index, nullptr, -1, 0);
}

// The index is checked before At reads it. A record reused since the handle was made has a higher
// generation, so the old handle gives null.
Record* TweenManager::Resolve(const Handle& handle) {
    if (handle.manager != serial_ || handle.index >= chunks_.size() * kChunkSize) return nullptr;
    Record& r = At(handle.index);
    return r.alive && r.generation == handle.generation ? &r : nullptr;
}

void TweenManager::Update(float /*dt*/) {
    // Tweens made by callbacks during this walk join it next frame.
    const std::size_t count = active_.size();
    // Indexing stays valid when a callback makes tweens and active_ is reallocated; an iterator
    // would not.
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = At(active_[i]);
        if (!r.alive || r.parent != kNoRecord) continue;
        const double now = Now(r);
        const double step = now - r.clock;
        // The clock moves on even for paused and completed records: after a pause of 3 seconds the
        // next step covers one frame, not 3 seconds.
        r.clock = now;
        if (r.paused || r.completed) continue;
        if (r.Gone()) {
            Dispose(r, false);  // its target is gone: end quietly, no callbacks into dead objects
            continue;
        }
        r.position += step;
        if (r.position < r.delay) continue;
        // A callback inside Goto may restart, complete or kill this record. Each of these bumps
        // the epoch, and the result of Goto is then out of date and must not finish the record.
        const std::uint32_t epoch = r.epoch;
        const bool finished = Goto(r, r.position, true);
        if (finished && r.alive && r.epoch == epoch) Finish(r);
    }
    // Ended records return to the pool only here, so no callback runs on a reused record.
    for (std::uint32_t index : released_) Release(At(index));
    released_.clear();
    // Nested records leave the list too, since their sequence drives them. An ended index left
    // here would be listed twice once its record is reused.
    std::erase_if(active_, [this](std::uint32_t index) {
        const Record& r = At(index);
        return !r.alive || r.parent != kNoRecord;
    });
}

// Marked completed before the callback, so a Complete call from inside it does nothing. If the
// callback restarts the tween, completed is false again and the record is kept.
void TweenManager::Finish(Record& r) {
    r.completed = true;
    if (r.onComplete) r.onComplete();
    if (r.alive && r.autoKill && r.completed) Dispose(r, true);
}

// Clearing alive first makes a second call, even one from onKill, return at once, so a record
// enters released_ once.
void TweenManager::Dispose(Record& r, bool notify) {
    if (!r.alive) return;
    r.alive = false;
    ++r.generation;
    ++r.epoch;
    --aliveCount_;
    released_.push_back(r.self);
    // A child that ended earlier has a newer generation, and its record may already hold an
    // unrelated tween, so it is skipped.
    for (const detail::SequenceChild& child : r.children)
        if (child.index != kNoRecord && At(child.index).generation == child.generation)
            Dispose(At(child.index), notify);
    if (notify && r.onKill) r.onKill();
}

// The driver was built by placement new in the record's own storage, so its destructor is called
// by hand before that storage is overwritten. The generation survives the reset; otherwise old
// handles could match again.
void TweenManager::Release(Record& r) {
    if (r.driver) r.driver->~Driver();
    Record fresh;
    fresh.self = r.self;
    fresh.generation = r.generation;
    // The buffers keep their capacity for the next tween.
    fresh.scratch = std::move(r.scratch);
    fresh.children = std::move(r.children);
    fresh.scratch.points.clear();
    fresh.scratch.lengths.clear();
    fresh.children.clear();
    r = std::move(fresh);
    free_.push_back(r.self);
}

void TweenManager::Pause(Record& r) {
    if (r.paused) return;
    r.paused = true;
    if (r.onPause) r.onPause();
}

void TweenManager::Play(Record& r) {
    r.paused = false;
}

// Position 0 lies before the delay, so the delay is waited out again.
void TweenManager::Restart(Record& r) {
    ++r.epoch;
    Rewind(r);
    r.position = 0;
    r.paused = false;
    r.completed = false;
    r.clock = Now(r);
}

void TweenManager::Complete(Record& r) {
    if (r.loops < 0 || r.completed) return;
    const std::uint32_t epoch = ++r.epoch;
    // With a delay of 0.5, a duration of 2 and 3 loops, the end is at 6.5.
    r.position = r.delay + static_cast<double>(r.duration) * r.loops;
    Goto(r, r.position, true);
    if (r.alive && r.epoch == epoch) Finish(r);
}

// Complete may already have disposed of the record through autoKill; Dispose then returns at once
// and onKill is not called twice. An endless tween ends where it stands.
void TweenManager::Kill(Record& r, bool complete) {
    if (complete) Complete(r);
    Dispose(r, true);
}

void TweenManager::SetRealTime(Record& r, bool realTime) {
    r.realTime = realTime;
    // The two clocks are unrelated, so without a new reading the next step would be the difference
    // between them.
    r.clock = Now(r);
}

void TweenManager::SetLink(Record& r, Object* link) {
    r.link = link ? link->Id() : 0;
    r.linkLife = Weak<Object>(link);
}

// The position test also refuses a sequence that is still waiting out its delay.
bool TweenManager::CanEdit(Record& sequence, const char* what) {
    if (sequence.started || sequence.position > 0 || sequence.parent != kNoRecord) {
        log::Error(
            "tween sequence: {} ignored; a sequence cannot change once it has started "
            "or has been nested",
            what);
        return false;
    }
    return true;
}

// Refusing children that have a parent, and edits to nested sequences, also keeps a sequence from
// ending up inside itself.
bool TweenManager::Insert(Record& sequence, const Handle& handle, double at) {
    if (!CanEdit(sequence, "adding a tween")) return false;
    Record* child = Resolve(handle);
    if (!child || child == &sequence || child->parent != kNoRecord || child->started ||
        child->position > 0) {
        log::Error(
            "tween sequence: only a tween that has not started yet and is in no other "
            "sequence can be added; it was left out");
        return false;
    }
    if (child->loops < 0) {
        log::Warn("tween sequence: a tween that loops forever plays once inside a sequence");
        child->loops = 1;
    }
    child->parent = sequence.self;
    // A delay of 0.25 and two loops of 0.5 span 1.25; inserted at 1, the child makes the sequence
    // at least 2.25 long. The span is fixed here, so a nested sequence must not grow later.
    const double span = child->delay + static_cast<double>(child->duration) * child->loops;
    at = std::max(0.0, at);
    auto& children = sequence.children;
    // Children stay sorted by start time, and upper_bound puts a new one after those with an equal
    // start, which keeps the order of insertion.
    const auto place =
        std::upper_bound(children.begin(), children.end(), at,
                         [](double t, const detail::SequenceChild& c) { return t < c.start; });
    children.insert(place, {at, span, child->self, child->generation, {}});
    sequence.duration = std::max(sequence.duration, static_cast<float>(at + span));
    sequence.lastStart = at;
    return true;
}

bool TweenManager::InsertCallback(Record& sequence, double at, std::function<void()> callback) {
    if (!CanEdit(sequence, "adding a callback")) return false;
    at = std::max(0.0, at);
    auto& children = sequence.children;
    const auto place =
        std::upper_bound(children.begin(), children.end(), at,
                         [](double t, const detail::SequenceChild& c) { return t < c.start; });
    // A callback is a child of zero span with no record, which is why Dispose tests for kNoRecord.
    children.insert(place, {at, 0, kNoRecord, 0, std::move(callback)});
    sequence.duration = std::max(sequence.duration, static_cast<float>(at));
    sequence.lastStart = at;
    return true;
}

bool TweenManager::ExtendBy(Record& sequence, double seconds) {
    if (!CanEdit(sequence, "adding an interval")) return false;
    // Taken before the duration grows, so lastStart is where the interval begins.
    sequence.lastStart = sequence.duration;
    sequence.duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

// Scans the whole pool rather than active_, so nested tweens are found as well. Alive is tested at
// each record because an earlier match may have ended a later one.
template <class Match>
int TweenManager::ForTargets(std::uint64_t object, int part, Match match) {
    int count = 0;
    // Callbacks may add records; the ones made meanwhile are not this call's business.
    const std::size_t size = chunks_.size() * kChunkSize;
    for (std::uint32_t i = 0; i < size; ++i) {
        Record& r = At(i);
        if (!r.alive || !r.Matches(object, part)) continue;
        match(r);
        ++count;
    }
    return count;
}

int TweenManager::KillTarget(std::uint64_t object, int part, bool complete) {
    return ForTargets(object, part, [&](Record& r) { Kill(r, complete); });
}

int TweenManager::CompleteTarget(std::uint64_t object, int part) {
    return ForTargets(object, part, [&](Record& r) { Complete(r); });
}

bool TweenManager::IsTweening(std::uint64_t object, int part) {
    return ForTargets(object, part, [](Record&) {}) > 0;
}

// Only top-level records are killed here; Dispose reaches their children. Tweens made by callbacks
// during the loop lie past count and survive.
void TweenManager::KillAll(bool complete) {
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = At(active_[i]);
        if (r.alive && r.parent == kNoRecord) Kill(r, complete);
    }
}

}  // namespace engine::tween

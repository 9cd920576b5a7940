// Where a tween or sequence stands at a given time of its own clock: delay, passes (loops),
// direction, ease, and for sequences the walk over their children and callbacks.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine::tween {

using detail::kNoRecord;
using detail::Record;
using detail::SequenceChild;

bool TweenManager::Goto(Record& r, double t, bool callbacks) {
    if (t < r.delay) {
        Rewind(r);  // a sequence walking backwards took it back before its start
        return false;
    }
    if (!r.started) {
        r.started = true;
        if (r.driver) r.driver->Begin(r.relative, r.scratch);
    }
    const double u = t - r.delay;
    const double d = r.duration;
    const int lastPass = std::max(0, r.loops - 1);
    int pass = 0;
    double fraction = 1;
    bool finished = r.loops >= 0;
    if (d > 0 && (r.loops < 0 || u < d * r.loops)) {
        const double passes = std::min(std::floor(u / d), double{std::numeric_limits<int>::max()});
        pass = static_cast<int>(passes);
        fraction = (u - passes * d) / d;
        finished = false;
    } else {
        pass = lastPass;  // at the end (or a zero-length tween repeating forever)
    }
    ApplyPass(r, pass, fraction, callbacks);
    return finished;
}

void TweenManager::ApplyPass(Record& r, int pass, double fraction, bool callbacks) {
    const bool backwards = r.loopType == LoopType::Yoyo && pass % 2 == 1;
    const auto linear = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    const float eased = Evaluate(r.ease, linear);
    if (r.isSequence) {
        // Children cannot play outside their own span, so an overshooting ease is held at the ends.
        WalkPasses(r, pass, std::clamp(eased, 0.0f, 1.0f) * double{r.duration}, callbacks);
        return;
    }
    const int increments = r.loopType == LoopType::Incremental ? pass : 0;
    r.driver->Apply({eased, linear, increments}, r.scratch);
}

void TweenManager::WalkPasses(Record& seq, int pass, double position, bool callbacks) {
    const std::uint32_t epoch = seq.epoch;
    if (pass < seq.pass) Rewind(seq);
    while (seq.pass < pass) {
        // Finish the pass in its direction, then turn (yoyo) or rewind without callbacks.
        const bool forward = !(seq.loopType == LoopType::Yoyo && seq.pass % 2 == 1);
        const double end = forward ? double{seq.duration} : 0.0;
        Walk(seq, seq.inner, end, callbacks);
        if (!seq.alive || seq.epoch != epoch) return;
        if (seq.loopType == LoopType::Yoyo) {
            seq.inner = end;
        } else {
            Walk(seq, end, 0, false);
            seq.inner = -1;
        }
        ++seq.pass;
    }
    Walk(seq, seq.inner, position, callbacks);
    if (seq.alive && seq.epoch == epoch) seq.inner = position;
}

bool TweenManager::ChildAlive(SequenceChild& child) {
    if (child.index == kNoRecord) return false;
    Record& r = At(child.index);
    if (!r.alive || r.generation != child.generation) {
        child.index = kNoRecord;  // killed on its own, e.g. by kill-by-target
        return false;
    }
    if (r.Gone()) {
        Dispose(r, false);
        child.index = kNoRecord;
        return false;
    }
    return true;
}

void TweenManager::Walk(Record& seq, double from, double to, bool callbacks) {
    const std::uint32_t epoch = seq.epoch;
    const bool forward = to >= from;
    // Children never change once a sequence has started, so indices stay valid across callbacks.
    const std::size_t count = seq.children.size();
    for (std::size_t k = 0; k < count; ++k) {
        SequenceChild& c = seq.children[forward ? k : count - 1 - k];
        if (c.callback) {
            const bool crossed =
                forward ? (from < c.start && c.start <= to) : (to <= c.start && c.start < from);
            if (callbacks && crossed) {
                c.callback();
                if (!seq.alive || seq.epoch != epoch) return;
            }
            continue;
        }
        if (forward && c.start > to) break;  // sorted by start: nothing later is reached
        const double lo = forward ? from : to, hi = forward ? to : from;
        if (c.start > hi || c.start + c.span < lo) continue;  // untouched by this walk
        if (!ChildAlive(c)) continue;
        Record& child = At(c.index);
        const bool finished = Goto(child, std::clamp(to - c.start, 0.0, c.span), callbacks);
        if (!seq.alive || seq.epoch != epoch) return;
        if (!finished) {
            child.completed = false;
        } else if (!child.completed) {
            child.completed = true;
            if (callbacks && child.onComplete) child.onComplete();
            if (!seq.alive || seq.epoch != epoch) return;
        }
    }
}

void TweenManager::Rewind(Record& r) {
    if (!r.started) return;
    if (r.isSequence) {
        if (r.inner > 0) Walk(r, r.inner, 0, false);
        r.pass = 0;
        r.inner = -1;
    } else {
        ApplyPass(r, 0, 0, false);
    }
}

}  // namespace engine::tween

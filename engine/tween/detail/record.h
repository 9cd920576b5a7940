#pragma once
// The pooled state of one tween or sequence. Only the tween manager and the timeline touch it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tween/driver.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine::tween::detail {

inline constexpr std::uint32_t kNoRecord = std::numeric_limits<std::uint32_t>::max();
// Big enough for every driver of the library, including two std::function members.
inline constexpr std::size_t kDriverBytes = 160;

struct Handle {
    std::uint64_t manager = 0;  // which manager made it: handles outlive engines in tests
    std::uint32_t index = kNoRecord;
    std::uint32_t generation = 0;
};

// Which object a tween animates, for kill-by-target. `part` narrows it (a material index).
struct TargetKey {
    std::uint64_t object = 0;
    int part = -1;
};

struct SequenceChild {
    double start = 0;
    double span = 0;
    std::uint32_t index = kNoRecord;  // a nested tween or sequence...
    std::uint32_t generation = 0;
    std::function<void()> callback;  // ...or a callback at `start`
};

struct Record {
    // Identity and binding
    std::uint32_t self = kNoRecord;  // its index in the pool
    std::uint32_t generation = 0;
    bool alive = false;
    bool isSequence = false;
    // What it animates, and what else it lives with (SetLink); it ends quietly once either is
    // gone, and kill-by-target finds it through both.
    TargetKey target;
    bool hasTarget = false;
    Weak<Object> targetLife;
    std::uint64_t link = 0;
    Weak<Object> linkLife;
    std::uint32_t parent = kNoRecord;

    // What it animates
    alignas(std::max_align_t) std::byte driverStorage[kDriverBytes];
    Driver* driver = nullptr;
    DriverScratch scratch;
    std::vector<SequenceChild> children;
    double lastStart = 0;  // where Join puts the next child

    // Settings
    float duration = 0;  // one pass (a sequence: up to the end of its last child)
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool realTime = false;
    bool autoKill = true;

    // Play state
    bool paused = false;
    bool started = false;     // start values read
    bool completed = false;   // reached its end (kept only without auto-kill)
    double position = 0;      // seconds since it was (re)started, its delay included
    double clock = 0;         // the time of its last advance, in its own time base
    std::uint32_t epoch = 0;  // bumped by jumps (restart, complete, kill) to stop a stale walk
    int pass = 0;             // sequences: the pass last walked
    double inner = -1;        // sequences: last position walked inside the pass (-1: before it)

    bool Gone() const { return (hasTarget && !targetLife) || (link != 0 && !linkLife); }
    bool Matches(std::uint64_t object, int part) const {
        return (hasTarget && target.object == object && (part < 0 || target.part == part)) ||
               (link == object && part < 0);
    }

    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onPause;
};

}  // namespace engine::tween::detail

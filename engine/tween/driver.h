#pragma once
// What a tween animates. A driver reads its start values when the tween starts (after its delay)
// and writes the value for a given progress; the timeline decides the progress (delay, loops,
// ease, sequences). New kinds of tween are new drivers, created through TweenManager::Create.

#include <vector>

#include "engine/base/math.h"

namespace engine::tween {

struct Progress {
    float eased = 0;     // eased progress of the current pass; back and elastic eases leave [0, 1]
    float linear = 0;    // the same progress before easing, in [0, 1]
    int increments = 0;  // loops completed by an incremental tween; 0 for other loop types
};

// Memory a driver may fill when it starts (path samples, shake waypoints). It belongs to the
// pooled tween record and keeps its capacity when the record is reused.
struct DriverScratch {
    std::vector<Vec3> points;
    std::vector<float> lengths;
};

class Driver {
public:
    virtual ~Driver() = default;
    // Reads the start values from the target. `relative` makes the end value an offset.
    virtual void Begin(bool relative, DriverScratch& scratch) = 0;
    virtual void Apply(const Progress& progress, DriverScratch& scratch) = 0;
};

}  // namespace engine::tween

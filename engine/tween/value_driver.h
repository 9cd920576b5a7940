#pragma once
// A tween of one value read and written through an accessor: the node, material and setter
// tweens are all this driver with different accessors.
//
// An accessor provides `using Value = ...; Value Get() const; void Set(Value) const;` and may
// provide `Value Resolve(Value start, Value end, bool relative) const` to say what the end value
// means (per-axis moves keep the other axes); by default a relative end is added to the start.

#include <utility>

#include "engine/base/math.h"
#include "engine/tween/driver.h"

namespace engine::tween {
namespace detail {

inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// start + (end - start) * s; s beyond 1 continues past the end (overshoot, incremental loops).
inline float Along(float a, float b, float s) {
    return a + (b - a) * s;
}
inline Vec2 Along(Vec2 a, Vec2 b, float s) {
    return a + (b - a) * s;
}
inline Vec3 Along(Vec3 a, Vec3 b, float s) {
    return a + (b - a) * s;
}
inline Color Along(Color a, Color b, float s) {
    return {Along(a.r, b.r, s), Along(a.g, b.g, s), Along(a.b, b.b, s), Along(a.a, b.a, s)};
}

}  // namespace detail

template <class Access>
class ValueDriver final : public Driver {
public:
    using Value = typename Access::Value;

    ValueDriver(Access access, Value end) : access_(std::move(access)), endArg_(end) {}

    void Begin(bool relative, DriverScratch&) override {
        start_ = access_.Get();
        if constexpr (requires { access_.Resolve(start_, endArg_, relative); })
            end_ = access_.Resolve(start_, endArg_, relative);
        else
            end_ = relative ? detail::Add(start_, endArg_) : endArg_;
    }

    void Apply(const Progress& p, DriverScratch&) override {
        access_.Set(detail::Along(start_, end_, p.eased + static_cast<float>(p.increments)));
    }

private:
    Access access_;
    Value endArg_;
    Value start_{};
    Value end_{};
};

}  // namespace engine::tween

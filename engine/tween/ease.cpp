#include "engine/tween/ease.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/base/math.h"

namespace engine::tween {
namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out variants stretch the overshoot so each half overshoots about as far as one end.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// Every family is written once as its "in" curve; "out" mirrors it and "in-out" joins both.
float Mirror(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
float Join(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float BackIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float InBack(float t) {
    return BackIn(t, kBackOvershoot);
}
float InBackWide(float t) {
    return BackIn(t, kBackInOutOvershoot);
}
float ElasticIn(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period * 0.25f) * 2.0f * kPi / period);
}
float InElastic(float t) {
    return ElasticIn(t, kElasticPeriod);
}
float InElasticWide(float t) {
    return ElasticIn(t, kElasticInOutPeriod);
}
// Four parabolic hops of falling height, the last landing at 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return Mirror(OutBounce, t);
}

struct Family {
    float (*in)(float);
    float (*inForInOut)(float);
};
// In the order of the enum's families.
constexpr Family kFamilies[] = {
    {InSine, InSine},           {InQuad, InQuad},     {InCubic, InCubic}, {InQuart, InQuart},
    {InQuint, InQuint},         {InExpo, InExpo},     {InCirc, InCirc},   {InBack, InBackWide},
    {InElastic, InElasticWide}, {InBounce, InBounce},
};
static_assert(static_cast<std::size_t>(Ease::InOutBounce) == 3 * std::size(kFamilies),
              "ease families out of step with the enum");

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact, so a finished tween lands exactly on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    const auto index = static_cast<std::size_t>(ease) - 1;
    const Family& family = kFamilies[index / 3];
    switch (index % 3) {
        case 0:
            return family.in(t);
        case 1:
            return Mirror(family.in, t);
        default:
            return Join(family.inForInOut, t);
    }
}

}  // namespace engine::tween

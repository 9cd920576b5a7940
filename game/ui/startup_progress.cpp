/*
 * Sums unscaled frame time since the last enable and computes the fill from that total, not from
 * the previous fill.
 */
#include "game/ui/startup_progress.h"

#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StartupProgress)

void StartupProgress::CheckShare(engine::CheckReport& report) const {
    // Negating the whole condition also reports NaN, which fails every comparison.
    if (!(_from >= 0 && _from <= _to && _to <= 1))
        report.Fail("_from", "the share must lie within 0 to 1, _from not after _to");
    if (!(_halfTime > 0)) report.Fail("_halfTime", "must be a positive number of seconds");
}

// From 0 to 1 with a half time of 0.5, 0.5 s gives 0.5 and 1 s gives 0.75; negative time gives
// `_from`.
float StartupProgress::AmountAfter(float seconds) const {
    return _to - (_to - _from) * std::exp2(-std::max(0.0f, seconds) / _halfTime);
}

void StartupProgress::OnEnable() {
    shownFor_ = 0;
    if (_fill) _fill->SetFillAmount(_from);
}

void StartupProgress::OnUpdate() {
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (_fill) _fill->SetFillAmount(AmountAfter(shownFor_));
}

}  // namespace game

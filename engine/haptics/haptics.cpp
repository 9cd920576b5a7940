/*
 * Maps a preset to motor strengths and a duration, counts the request and passes it to the
 * gamepad.
 */
#include "engine/haptics/haptics.h"

#include "engine/base/log.h"
#include "engine/input/sdl_input.h"
#include "engine/runtime/engine.h"

namespace engine {
namespace {

struct Rumble {
    float low, high;  // motor strengths, 0..1
    int milliseconds;
};

Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            return {0.15f, 0.35f, 35};
        case HapticPreset::MediumImpact:
            return {0.45f, 0.6f, 70};
    }
    return {0, 0, 0};
}

}  // namespace

Haptics& Haptics::Current() {
    return Engine::Current().GetService<Haptics>();
}

void Haptics::Play(HapticPreset preset) {
    ++requests_;
    // The enum value indexes an array of two slots, so a new preset needs a larger array as well
    // as its case in RumbleOf.
    ++byPreset_[static_cast<std::size_t>(preset)];
    const Rumble r = RumbleOf(preset);
    if (!sdl::RumbleGamepad(r.low, r.high, r.milliseconds))
        log::Debug("haptics: {} has no device to play on", EnumName(preset));
}

}  // namespace engine

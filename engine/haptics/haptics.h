#pragma once
// Short vibrations. A preset plays as gamepad rumble where a gamepad can rumble; anywhere else
// (phones are not a target of this build, headless runs have no devices) it is a no-op noted
// in the debug log. Every request is counted, so tests can tell whether one was made.

#include <cstddef>

#include "engine/reflect/enum_traits.h"
#include "engine/runtime/service.h"

namespace engine {

enum class HapticPreset { LightImpact, MediumImpact };

template <>
struct EnumTraits<HapticPreset> {
    static constexpr std::string_view kName = "HapticPreset";
    static constexpr EnumEntry<HapticPreset> kEntries[] = {
        {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"}};
};

class Haptics final : public Service {
public:
    static Haptics& Current();

    // Never fails: a device that cannot play the preset is skipped.
    void Play(HapticPreset preset);
    std::size_t Requests() const { return requests_; }
    std::size_t Requests(HapticPreset preset) const {
        return byPreset_[static_cast<std::size_t>(preset)];
    }

private:
    std::size_t requests_ = 0;
    std::size_t byPreset_[2] = {};
};

}  // namespace engine

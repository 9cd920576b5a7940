#pragma once
// The one gate of haptic feedback: a preset of the platform's haptics service is asked for only
// while vibration is on. The gate reads the stored vibration setting itself, so a haptic asked
// for before the settings manager has started still honours "off".

#include "engine/haptics/haptics.h"

namespace game {

class VibrationManager {
public:
    VibrationManager() = delete;

    static bool IsVibroOn();
    // Plays `preset` (light impact: a part picked up or handed over; medium impact: an item
    // completed, an explosion) if vibration is on. The service never fails.
    static void StartVibration(engine::HapticPreset preset);
};

}  // namespace game

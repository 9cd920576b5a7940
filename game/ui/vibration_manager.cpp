/*
 * Reads the stored setting on each request and passes the preset to the current haptics service
 * when allowed.
 */
#include "game/ui/vibration_manager.h"

#include "game/ui/settings_manager.h"

namespace game {

bool VibrationManager::IsVibroOn() {
    return SettingsManager::ReadSetting(SettingsManager::VIBRATION_SETTING_ID);
}

void VibrationManager::StartVibration(engine::HapticPreset preset) {
    if (IsVibroOn()) engine::Haptics::Current().Play(preset);
}

}  // namespace game

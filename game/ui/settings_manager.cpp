#include "game/ui/settings_manager.h"

#include "engine/reflect/component_registry.h"
#include "engine/storage/storage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingsManager)

bool SettingsManager::ReadSetting(std::string_view key) {
    return engine::Storage::Prefs().GetInt(key, 1) == 1;
}

// Read early, so that whatever asks while the scene starts sees the stored switches.
void SettingsManager::OnCreate() {
    _isMusicOn = ReadSetting(MUSIC_SETTING_ID);
    _isSoundOn = ReadSetting(SOUND_SETTING_ID);
    _isVibrationOn = ReadSetting(VIBRATION_SETTING_ID);
}

// Announced when starting: by then every component loaded with the manager has subscribed.
void SettingsManager::OnStart() {
    loaded_ = true;
    settingsUpdated_.Invoke();
}

bool SettingsManager::MusicSetEnable() {
    return Flip(_isMusicOn, MUSIC_SETTING_ID);
}

bool SettingsManager::SoundSetEnable() {
    return Flip(_isSoundOn, SOUND_SETTING_ID);
}

bool SettingsManager::VibrationSetEnable() {
    return Flip(_isVibrationOn, VIBRATION_SETTING_ID);
}

bool SettingsManager::Flip(bool& setting, std::string_view key) {
    setting = !setting;
    engine::Storage::Prefs().SetInt(key, setting ? 1 : 0);
    settingsUpdated_.Invoke();
    return setting;
}

}  // namespace game

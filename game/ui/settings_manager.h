#pragma once
// The player's three switches: music, sound effects and vibration. Each is kept in the
// preference store at once, as 1 (on) or 0 (off); a missing or unreadable value counts as on.
// SettingsUpdatedAction is heard once when the manager starts (so the mixer and the switches
// follow the stored settings from the first frame) and after every change.

#include <string_view>

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class SettingsManager final : public engine::Component {
    ENGINE_COMPONENT(SettingsManager)
public:
    static constexpr std::string_view MUSIC_SETTING_ID = "MusicSetting";
    static constexpr std::string_view SOUND_SETTING_ID = "SoundSetting";
    static constexpr std::string_view VIBRATION_SETTING_ID = "VibrationSetting";

    // A stored switch: only 1 means on, and a missing key reads as 1.
    static bool ReadSetting(std::string_view key);

    bool IsMusicOn() const { return _isMusicOn; }
    bool IsSoundOn() const { return _isSoundOn; }
    bool IsVibrationOn() const { return _isVibrationOn; }
    // Whether the stored values have been read (SettingsUpdatedAction has been heard).
    bool IsLoaded() const { return loaded_; }

    // Flip a switch, store it and tell the listeners; each returns the new value.
    bool MusicSetEnable();
    bool SoundSetEnable();
    bool VibrationSetEnable();

    engine::Signal<>& SettingsUpdatedAction() { return settingsUpdated_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool Flip(bool& setting, std::string_view key);

    bool _isMusicOn = true;
    bool _isSoundOn = true;
    bool _isVibrationOn = true;
    bool loaded_ = false;
    engine::Signal<> settingsUpdated_;
};

}  // namespace game

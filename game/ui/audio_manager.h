#pragma once
// Music and sound effects. Effects are played by SoundEnum through their SoundModel; music by
// BackSoundEnum on the one music source (the main theme is a clip drawn at random from
// `_mainTheams` each time the manager starts). The settings switch them on and off through the
// mixer's "MusicVolume" and "SfxVolume" (0 dB on, -80 dB off): a muted sound goes on playing
// unheard, so switching it back on resumes it where it is.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"
#include "game/ui/sound_model.h"

namespace engine {
class AudioSource;
}

namespace game {

class SettingsManager;

class AudioManager final : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_settingsManager", &AudioManager::_settingsManager);
        f.Add("_backMusicAudioSource", &AudioManager::_backMusicAudioSource);
        f.Add("_mainTheams", &AudioManager::_mainTheams);
        f.Add("_backMusicModels", &AudioManager::_backMusicModels);
        f.Add("_soundModels", &AudioManager::_soundModels);
        f.Check(&AudioManager::CheckKindsOnce);
    }

    static constexpr std::string_view MUSIC_MIXER_ID = "MusicVolume";
    static constexpr std::string_view SOUND_MIXER_ID = "SfxVolume";
    static constexpr float kOnDb = 0.0f;
    static constexpr float kOffDb = -80.0f;

    // The active scene's audio manager, looked up on first use; null when it has none.
    static AudioManager* Instance();

    // Sound effects are on (footsteps play only then).
    bool IsSoundOn() const;
    // Kinds without a source do nothing.
    void PlaySound(SoundEnum sound);
    void StopSound(SoundEnum sound);
    void PlayBackMusic(BackSoundEnum music);
    void OnSettingsChanged();

protected:
    // Each sound and each music kind is listed once; a second one would never play.
    void CheckKindsOnce(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::string ChooseClip(BackSoundEnum music) const;

    SettingsManager* _settingsManager = nullptr;
    engine::AudioSource* _backMusicAudioSource = nullptr;
    std::vector<std::string> _mainTheams;
    std::vector<BackMusicModel> _backMusicModels;
    std::vector<SoundModel*> _soundModels;
    std::map<SoundEnum, SoundModel*> _soundDict;
    std::map<BackSoundEnum, const BackMusicModel*> _musicDict;
};

}  // namespace game

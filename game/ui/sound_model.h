#pragma once
// One sound effect of the audio manager: an audio source and the SoundEnum it plays for.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundModel final : public engine::Component {
    ENGINE_COMPONENT(SoundModel)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_audioSource", &SoundModel::_audioSource);
        f.Add("_soundEnum", &SoundModel::_soundEnum, SoundEnum::ButtonClick);
    }

    SoundEnum SoundType() const { return _soundEnum; }
    engine::AudioSource* Source() const { return _audioSource; }

    void PlayMusic();
    void StopMusic();
    void ChangePitch(float newPitch);

private:
    engine::AudioSource* _audioSource = nullptr;
    SoundEnum _soundEnum = SoundEnum::ButtonClick;
};

// A piece of music for a BackSoundEnum other than the main theme.
struct BackMusicModel {
    static constexpr std::string_view kRecordName = "BackMusicModel";
    template <class F>
    static void Reflect(F& f) {
        f.Add("_backMusicClip", &BackMusicModel::_backMusicClip);
        f.Add("_backSoundEnum", &BackMusicModel::_backSoundEnum, BackSoundEnum::MainTheme);
    }

    std::string _backMusicClip;  // a clip name of the audio library
    BackSoundEnum _backSoundEnum = BackSoundEnum::MainTheme;
};

}  // namespace game

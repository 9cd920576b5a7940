/*
 * Plays sound effects and background music, and mutes both through the mixer. OnCreate indexes the
 * configured lists into _soundDict and _musicDict, which PlaySound, StopSound and ChooseClip then
 * search by kind, so playback calls belong after it. OnStart begins the main theme, and
 * PlayBackMusic swaps clips on the single music source. The settings manager's update action
 * drives OnSettingsChanged from the subscription in OnCreate until its removal in OnDestroy.
 */
#include "game/ui/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ui/settings_manager.h"

namespace game {
namespace {
engine::Weak<AudioManager> gInstance;
}

ENGINE_REGISTER_COMPONENT(AudioManager)

AudioManager* AudioManager::Instance() {
    // The scene is searched when no manager has registered itself yet or the weak reference has
    // gone empty; without a current engine the result is null.
    if (!gInstance && engine::Engine::HasCurrent())
        gInstance = engine::Engine::Current().ActiveScene().FindObjectOfType<AudioManager>();
    return gInstance.Get();
}

void AudioManager::CheckKindsOnce(engine::CheckReport& report) const {
    // Each entry is compared with those before it, so the later one is reported: for kinds A, B, A
    // the report names _soundModels[2]. The break limits a third copy to one report. Null slots
    // are skipped.
    for (std::size_t i = 0; i < _soundModels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_soundModels[i] && _soundModels[j] &&
                _soundModels[i]->SoundType() == _soundModels[j]->SoundType()) {
                report.Fail("_soundModels[" + std::to_string(i) + "]",
                            "a second sound for " +
                                std::string(engine::EnumName(_soundModels[i]->SoundType())) +
                                " would never play");
                break;
            }
    for (std::size_t i = 0; i < _backMusicModels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (_backMusicModels[i]._backSoundEnum == _backMusicModels[j]._backSoundEnum) {
                report.Fail("_backMusicModels[" + std::to_string(i) + "]",
                            "a second music for " +
                                std::string(engine::EnumName(_backMusicModels[i]._backSoundEnum)) +
                                " would never play");
                break;
            }
}

// The loader refused a kind listed twice; the first entry of a kind is the one that plays.
void AudioManager::OnCreate() {
    if (!gInstance) gInstance = this;
    _settingsManager->SettingsUpdatedAction().Add(this, &AudioManager::OnSettingsChanged);
    for (SoundModel* model : _soundModels)
        if (model) _soundDict.try_emplace(model->SoundType(), model);
    // The dictionary keeps pointers into _backMusicModels, so that vector must not be resized
    // after this point.
    for (const BackMusicModel& model : _backMusicModels)
        _musicDict.try_emplace(model._backSoundEnum, &model);
}

void AudioManager::OnStart() {
    PlayBackMusic(BackSoundEnum::MainTheme);
}

void AudioManager::OnDestroy() {
    _settingsManager->SettingsUpdatedAction().Remove(this, &AudioManager::OnSettingsChanged);
}

bool AudioManager::IsSoundOn() const {
    return _settingsManager->IsSoundOn();
}

void AudioManager::PlaySound(SoundEnum sound) {
    if (const auto it = _soundDict.find(sound); it != _soundDict.end()) it->second->PlayMusic();
}

void AudioManager::StopSound(SoundEnum sound) {
    if (const auto it = _soundDict.find(sound); it != _soundDict.end()) it->second->StopMusic();
}

// MainTheme draws from _mainTheams without looking in _musicDict; any other kind has the one clip
// of its entry. An empty result means there is nothing to play.
std::string AudioManager::ChooseClip(BackSoundEnum music) const {
    if (music == BackSoundEnum::MainTheme) {
        if (_mainTheams.empty()) return {};
        const int pick = engine::Random::Global().Range(0, static_cast<int>(_mainTheams.size()));
        return _mainTheams[static_cast<std::size_t>(pick)];
    }
    const auto it = _musicDict.find(music);
    return it == _musicDict.end() ? std::string() : it->second->_backMusicClip;
}

void AudioManager::PlayBackMusic(BackSoundEnum music) {
    // Stopping comes before the lookup, so a kind without a clip leaves silence instead of the
    // previous track.
    _backMusicAudioSource->Stop();
    const std::string clip = ChooseClip(music);
    if (clip.empty()) {
        engine::log::Warn("AudioManager '{}': no music for {}", GetNode().Path(),
                          engine::EnumName(music));
        return;
    }
    _backMusicAudioSource->SetClip(clip);
    _backMusicAudioSource->Play();
}

void AudioManager::OnSettingsChanged() {
    engine::AudioMixer& mixer = engine::AudioSystem::Current().Mixer();
    mixer.SetFloat(MUSIC_MIXER_ID, _settingsManager->IsMusicOn() ? kOnDb : kOffDb);
    mixer.SetFloat(SOUND_MIXER_ID, _settingsManager->IsSoundOn() ? kOnDb : kOffDb);
}

}  // namespace game

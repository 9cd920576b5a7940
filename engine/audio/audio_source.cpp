/*
 * Keeps the ids of the mixer voices started by one component and translates its fields into their
 * settings. voice_ is the main sound, with 0 for none, while oneShots_ collects overlapping
 * extras. Play and PlayOneShot fetch a clip from the current AudioSystem and hand it to the mixer
 * with the result of Settings. The setters for loop, volume, pitch and output store the field
 * first, then push fresh settings to the main voice; one-shots keep those they started with.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

VoiceSettings AudioSource::Settings(float volumeScale) const {
    AudioMixer& mixer = AudioSystem::Current().Mixer();
    int group = mixer.FindGroup(_output);
    if (group < 0) {
        // Settings runs on every play and change, so the flag limits the error to one per output
        // name; SetOutput clears it. The sound still plays, through group 0.
        if (!reportedOutput_)
            log::Error(
                "audio: AudioSource on '{}' names the mixer group '{}', which does not exist",
                GetNode().Path(), _output);
        reportedOutput_ = true;
        group = 0;
    }
    // The product is clamped, not the factors: volume 0.5 with scale 3 gives 1, not 1.5.
    return {std::clamp(_volume * volumeScale, 0.0f, 1.0f), std::max(0.0f, _pitch), _loop, group};
}

void AudioSource::SetClip(std::string clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Current();
    // Stopping comes before the clip lookup, so a replay restarts the sound, and an empty or
    // unknown clip leaves the source silent.
    audio.Mixer().Stop(voice_);
    voice_ = 0;
    if (_clip.empty()) return;
    if (AudioClipRef clip = audio.Clip(_clip))
        voice_ = audio.Mixer().Play(std::move(clip), Settings());
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioSystem::Current().Mixer().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    // A voice that ran to its end leaves its id in voice_, so the mixer has to be asked too.
    return voice_ != 0 && AudioSystem::Current().Mixer().IsPlaying(voice_);
}

double AudioSource::Time() const {
    return voice_ == 0 ? 0.0 : AudioSystem::Current().Mixer().Position(voice_);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    AudioSystem& audio = AudioSystem::Current();
    // Ids of finished one-shots are dropped here, which keeps the list from growing with each
    // call.
    std::erase_if(oneShots_, [&](AudioMixer::VoiceId v) { return !audio.Mixer().IsPlaying(v); });
    VoiceSettings settings = Settings(volumeScale);
    settings.loop = false;
    if (AudioClipRef c = audio.Clip(clip))
        oneShots_.push_back(audio.Mixer().Play(std::move(c), settings));
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (voice_) AudioSystem::Current().Mixer().Change(voice_, Settings());
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (voice_) AudioSystem::Current().Mixer().Change(voice_, Settings());
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (voice_) AudioSystem::Current().Mixer().Change(voice_, Settings());
}

void AudioSource::SetOutput(std::string group) {
    _output = std::move(group);
    reportedOutput_ = false;
    if (voice_) AudioSystem::Current().Mixer().Change(voice_, Settings());
}

// The audio service opens the device and makes its clips when the scene loads, not at the
// first sound in the middle of play.
void AudioSource::OnCreate() {
    AudioSystem::Current();
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::StopAll() {
    // Teardown can come when no engine or audio service is present; then there is no mixer to
    // call.
    AudioSystem* audio =
        Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr;
    if (!audio) return;
    audio->Mixer().Stop(voice_);
    for (AudioMixer::VoiceId v : oneShots_) audio->Mixer().Stop(v);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

}  // namespace engine

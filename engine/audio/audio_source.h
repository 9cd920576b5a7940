#pragma once
// Plays a clip through a mixer group: play, stop, loop, pitch and volume, changeable while it
// plays. A source stops when it is disabled or destroyed; one-shots played through it go on
// beside its own sound but end with it too.

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_clip", &AudioSource::_clip);
        f.Add("_playOnAwake", &AudioSource::_playOnAwake, false);
        f.Add("_loop", &AudioSource::_loop, false);
        f.Add("_volume", &AudioSource::_volume, 1.0f);
        f.Add("_pitch", &AudioSource::_pitch, 1.0f);
        f.Add("_output", &AudioSource::_output, std::string("Sfx"));  // a mixer group
    }

    const std::string& Clip() const { return _clip; }
    // Stops the current sound; the new clip plays on the next Play().
    void SetClip(std::string clip);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;
    void PlayOneShot(std::string_view clip, float volumeScale = 1);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    const std::string& Output() const { return _output; }
    void SetOutput(std::string group);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceSettings Settings(float volumeScale = 1) const;
    void StopAll();

    std::string _clip;
    bool _playOnAwake;
    bool _loop;
    float _volume;
    float _pitch;
    std::string _output;
    AudioMixer::VoiceId voice_ = 0;
    std::vector<AudioMixer::VoiceId> oneShots_;
    mutable bool reportedOutput_ = false;
};

}  // namespace engine

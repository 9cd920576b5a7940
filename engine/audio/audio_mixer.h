#pragma once
// The mixer: groups in a tree whose volumes are set in decibels, some exposed under a parameter
// name, and the voices playing through them. The default tree is Master with Music and Sfx
// under it, exposing "MusicVolume" and "SfxVolume". -80 dB is silence; 0 dB leaves a sound as
// it is; the linear gain is 10^(dB / 20), and a group's gain multiplies its parents'.
//
// Voices advance with the frames' real time, whether or not a device plays them (headless runs
// have none): a one-shot ends after its length divided by its pitch, the same in every mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;  // playback speed: 2 is an octave up and half as long
    bool loop = false;
    int group = 0;
};

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    using VoiceId = std::uint64_t;

    AudioMixer();

    static float DecibelsToGain(float db);

    // Adds a group under `parent`, optionally exposing its volume as `parameter`; returns its
    // index, or -1 (logged) when the name is taken or the parent unknown.
    int AddGroup(std::string name, std::string_view parent, std::string parameter = {});
    int FindGroup(std::string_view name) const;
    const std::string& GroupName(int group) const {
        return groups_[static_cast<std::size_t>(group)].name;
    }
    // Exposed parameters, clamped to [-80, 20] dB; false (logged) for an unknown name.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    float GroupGain(int group) const;

    VoiceId Play(AudioClipRef clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void Change(VoiceId voice, const VoiceSettings& settings);
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip; 0 for a voice that has ended.
    double Position(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

    // Advances every voice by `frames` output frames, adding them into `stereo` (left and right
    // interleaved, 2 × frames floats) when it is given.
    void Render(int frames, float* stereo);

private:
    struct Group {
        std::string name;
        int parent;
        std::string parameter;
        float db = 0;
    };
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        VoiceSettings settings;
        double position = 0;  // in clip samples
    };
    const Voice* Find(VoiceId id) const;
    // Advances one voice; false once it has ended.
    bool Advance(Voice& v, int frames, float* stereo) const;

    std::vector<Group> groups_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = 0;
};

}  // namespace engine

/*
 * Mixes mono voices into an interleaved stereo buffer, scaling each by its own volume and the
 * gains of its group and that group's ancestors. Play appends a voice and returns its id; Render
 * advances the voices and erases those that end, after which Stop and Change with that id do
 * nothing. Voices advance even without a buffer. Render adds to what the buffer holds and does not
 * clear it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

AudioMixer::AudioMixer() {
    // Master goes in first because AddGroup looks its parent up by name, and because index 0 is
    // the group a default VoiceSettings plays through.
    groups_.push_back({"Master", -1, "MasterVolume"});
    AddGroup("Music", "Master", "MusicVolume");
    AddGroup("Sfx", "Master", "SfxVolume");
}

float AudioMixer::DecibelsToGain(float db) {
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

int AudioMixer::AddGroup(std::string name, std::string_view parent, std::string parameter) {
    const int p = FindGroup(parent);
    if (p < 0 || FindGroup(name) >= 0) {
        log::Error("audio: cannot add the mixer group '{}' under '{}'", name, parent);
        return -1;
    }
    groups_.push_back({std::move(name), p, std::move(parameter)});
    return static_cast<int>(groups_.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    for (Group& g : groups_)
        if (!g.parameter.empty() && g.parameter == parameter) {
            // NaN is caught separately because clamp would pass it through, its comparisons all
            // being false.
            g.db = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, kMaxDb);
            return true;
        }
    log::Error("audio: the mixer exposes no parameter '{}'", parameter);
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    for (const Group& g : groups_)
        if (!g.parameter.empty() && g.parameter == parameter) {
            db = g.db;
            return true;
        }
    return false;
}

// A parent must exist before its child, so indices fall at each step and the walk ends at Master's
// -1. With Music and Master both at -20 dB, the gain is 0.1 * 0.1 = 0.01. An index outside the
// list gives 1.
float AudioMixer::GroupGain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0 && g < static_cast<int>(groups_.size());
         g = groups_[static_cast<std::size_t>(g)].parent)
        gain *= DecibelsToGain(groups_[static_cast<std::size_t>(g)].db);
    return gain;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipRef clip, const VoiceSettings& settings) {
    // Ids start at 1, so 0 can mean that nothing was started. Refusing empty clips also keeps a
    // zero length out of the fmod in Advance.
    if (!clip || clip->Frames() == 0) return 0;
    voices_.push_back({++lastVoice_, std::move(clip), settings});
    return lastVoice_;
}

void AudioMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Change(VoiceId voice, const VoiceSettings& settings) {
    for (Voice& v : voices_)
        if (v.id == voice) v.settings = settings;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return voice != 0 && Find(voice) != nullptr;
}

double AudioMixer::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position / AudioClip::kSampleRate : 0.0;
}

bool AudioMixer::Advance(Voice& v, int frames, float* stereo) const {
    const std::vector<float>& s = v.clip->Samples();
    const auto length = static_cast<double>(v.clip->Frames());
    // A negative pitch counts as 0: the voice holds its position and does not end by itself.
    const double step = std::max(0.0f, v.settings.pitch);
    if (!stereo || s.empty()) {  // nobody listens, or nothing to hear: move on
        v.position += step * frames;
        if (v.position < length) return true;
        if (!v.settings.loop) return false;
        // One call may span several loops: position 250 in a clip of 100 frames wraps to 50.
        v.position = std::fmod(v.position, length);
        return true;
    }
    const float gain = v.settings.volume * GroupGain(v.settings.group);
    for (int i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.settings.loop) return false;
            v.position -= length;
        }
        const auto at = static_cast<std::size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(at));
        // A loop's last sample blends toward its first, which smooths the seam; a one-shot's
        // blends toward silence.
        const float next = at + 1 < s.size() ? s[at + 1] : (v.settings.loop ? s[0] : 0.0f);
        const float sample = (s[at] + (next - s[at]) * frac) * gain;
        stereo[2 * i] += sample;
        stereo[2 * i + 1] += sample;
        v.position += step;
    }
    // A one-shot that reaches its end exactly with the buffer is dropped now, not on the next
    // call, matching the silent path.
    return v.settings.loop || v.position < length;
}

void AudioMixer::Render(int frames, float* stereo) {
    if (frames <= 0) return;
    std::erase_if(voices_, [&](Voice& v) { return !Advance(v, frames, stereo); });
}

}  // namespace engine

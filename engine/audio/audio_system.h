#pragma once
// The audio service: the mixer, the clip library and, in windowed and offscreen runs, the
// sound card. At the end of every frame the voices advance by the frame's real time; with a
// device the samples of that time are mixed and queued, headless runs skip only the mixing.
// Clips are the recipes of content/audio/clips.json, rendered when first asked for (all of
// them at start when a device is open), or clips registered by code. A run that plays no sound
// at all (headless) makes clips of recipes by their length only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_synth.h"
#include "engine/runtime/service.h"

namespace engine {

class AudioDevice;

class AudioSystem final : public Service {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Current();

    AudioMixer& Mixer() { return mixer_; }
    bool HasDevice() const { return device_ != nullptr; }

    // Reads clip recipes (replacing any of the same name); returns the errors, each naming the
    // file, the clip and the entry. Good recipes are kept even if another is wrong.
    std::string LoadRecipes(const std::string& file);
    void RegisterClip(AudioClipRef clip);
    // A registered clip, else one made from its recipe; null, with an error logged once, for
    // a name that has neither.
    AudioClipRef Clip(std::string_view name);
    // Whether clips made from recipes from now on have their samples (the default) or only
    // their length, for a run that never plays sound.
    void SetRendersSamples(bool renders) { rendersSamples_ = renders; }
    std::vector<std::string> ClipNames() const;

    void EndFrame() override;

private:
    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    struct Recipe {
        ClipRecipe recipe;
        std::string text;  // as written, which identifies its rendering
    };
    std::map<std::string, Recipe, std::less<>> recipes_;
    std::set<std::string, std::less<>> reported_;
    bool rendersSamples_ = true;
    double owedFrames_ = 0;  // fractions of a sample carried from frame to frame
    std::vector<float> buffer_;
};

}  // namespace engine

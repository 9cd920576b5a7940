#pragma once
// A sound in memory: mono samples at the engine's one sample rate, or only its length in
// samples for runs that play no sound.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)), frames_(samples_.size()) {}
    // Known by its length only: voices of it start, advance and end as those of the sound
    // would, and add nothing to a mix.
    AudioClip(std::string name, std::size_t frames) : name_(std::move(name)), frames_(frames) {}

    const std::string& Name() const { return name_; }
    // Empty for a clip known by its length only.
    const std::vector<float>& Samples() const { return samples_; }
    std::size_t Frames() const { return frames_; }
    double Length() const { return static_cast<double>(frames_) / kSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
    std::size_t frames_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine

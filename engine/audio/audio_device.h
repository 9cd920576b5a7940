#pragma once
// The sound card, through SDL2's queued audio: the main thread mixes each frame's samples and
// hands them over. Only the audio system opens it, and never in headless runs.

#include <memory>

namespace engine {

class AudioDevice {
public:
    // The default output device, 48 kHz stereo floats; null (reported once at info level) when
    // there is none, as on a server.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Samples waiting to be played, in frames.
    int QueuedFrames() const;
    void Queue(const float* stereo, int frames);

private:
    explicit AudioDevice(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace engine

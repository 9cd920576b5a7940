/*
 * Plays sound by queueing stereo float frames to SDL instead of answering a callback. Open queues
 * a lead of silence before it unpauses the device; after that, sound lasts only as long as Queue
 * keeps ahead of playback, which QueuedFrames lets the owner measure. The hold on SDL's audio
 * subsystem taken in Open is given back by the destructor, or at once when no device opens.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace engine {

namespace {
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
// A little silence up front absorbs the unevenness of frame times.
constexpr int kLeadFrames = AudioClip::kSampleRate / 20;
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info("audio: no sound ({}); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // Zeroing leaves the callback null, which SDL requires for SDL_QueueAudio to work.
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        log::Info("audio: no output device ({}); the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(id));
    // 48000 / 20 = 2400 frames, or 50 ms, at two floats each.
    const std::vector<float> silence(2 * kLeadFrames, 0.0f);
    device->Queue(silence.data(), kLeadFrames);
    SDL_PauseAudioDevice(id, 0);
    log::Info("audio: playing through '{}'", SDL_GetCurrentAudioDriver());
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::QueuedFrames() const {
    return static_cast<int>(SDL_GetQueuedAudioSize(id_)) / kFrameBytes;
}

void AudioDevice::Queue(const float* stereo, int frames) {
    if (frames > 0) SDL_QueueAudio(id_, stereo, static_cast<Uint32>(frames * kFrameBytes));
}

}  // namespace engine

/*
 * Forwards play, stop and pitch calls straight to the assigned audio source, keeping no playback
 * state of its own.
 */
#include "game/ui/sound_model.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SoundModel)

void SoundModel::PlayMusic() {
    _audioSource->Play();
}

void SoundModel::StopMusic() {
    _audioSource->Stop();
}

void SoundModel::ChangePitch(float newPitch) {
    _audioSource->SetPitch(newPitch);
}

}  // namespace game

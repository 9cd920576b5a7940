#pragma once
// The game's sounds are made, not borrowed: each clip is a recipe in content/audio/clips.json,
// rendered into samples when first needed.
//
// A sound effect is a list of layers:
//   "Hammer": { "layers": [
//     { "wave": "sine", "frequency": [180, 70], "duration": 0.14, "decay": 0.05, "volume": 0.9 },
//     { "wave": "noise", "duration": 0.03, "lowpass": 3000, "volume": 0.4 } ] }
// A piece of music is a tempo and tracks of notes, each note a pitch (or "-" for a rest, or
// pitches joined by "+" for a chord) and its length in beats:
//   "MainTheme": { "tempo": 120, "tracks": [ { "wave": "triangle", "notes": "C5:1 E5:1 G5:2" } ] }
//
// Layer and track fields: wave (sine, square, triangle, saw, noise, crackle), frequency (Hz, or
// [from, to] for a sweep; crackles per second for crackle), start and duration (seconds, layers
// only), attack, decay (time constant of an exponential fall; none holds the level), release
// (seconds; the fade at the end of each sound or note), volume, lowpass (Hz), duty (square),
// vibrato ([Hz, semitones]), tremolo ([Hz, depth 0..1]), seed (noise).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"

namespace engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise, Crackle };

// One layer of an effect, or one note of a track.
struct SynthVoice {
    SynthWave wave = SynthWave::Sine;
    float from = 440, to = 440;  // Hz (crackles per second for crackle)
    double start = 0, duration = 0;
    float attack = 0.005f, decay = 0, release = 0.01f, volume = 0.5f;
    float lowpass = 0, duty = 0.5f;
    float vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
    std::uint32_t seed = 1;
};

// A recipe read and checked, ready to render.
struct ClipRecipe {
    std::vector<SynthVoice> voices;
    double length = 0;  // music: the loop's exact length; effects: as long as their layers
};

// Reads one recipe; false with an error naming the clip and the entry when it is wrong.
bool ParseClipRecipe(std::string_view name, const Value& recipe, ClipRecipe& out,
                     std::string& error);
// Renders at AudioClip::kSampleRate, peaks kept below 0.95. Noise is seeded by the recipe,
// never by the game's random draws.
std::vector<float> RenderClip(const ClipRecipe& recipe);
// How many samples RenderClip makes of the recipe, without making them.
std::size_t ClipFrames(const ClipRecipe& recipe);

}  // namespace engine

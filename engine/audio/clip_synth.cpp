/*
 * Turns JSON clip recipes into sample buffers in two stages. ParseClipRecipe checks a recipe and
 * flattens it into SynthVoice entries: one per layer, or one per pitch of a track's notes, with
 * start and duration worked out from the tempo. RenderClip then adds the voices into one buffer,
 * fits its length and lowers the peak if needed. ClipFrames computes that same length from the
 * voices alone, so the two must change together. Rendering relies on the ranges checked while
 * parsing, such as frequencies above 0.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"

namespace engine {
namespace {

using Wave = SynthWave;
using Sound = SynthVoice;

constexpr std::pair<std::string_view, Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},   {"noise", Wave::Noise},   {"crackle", Wave::Crackle}};

// Below this a decaying sound is inaudible and its rendering stops.
constexpr float kSilence = 1e-4f;

// Mixes the name with the layer or track index, so layers of one clip get different noise that
// stays the same from run to run. The final "| 1u" applies to the whole product and keeps the seed
// from being 0, a state the xorshift generator could not leave.
std::uint32_t Hash(std::string_view s, std::size_t salt) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return (h ^ static_cast<std::uint32_t>(salt)) * 16777619u | 1u;
}

// Reads the fields of one layer or track; the first fault is reported.
class FieldReader {
public:
    FieldReader(std::string where, std::string& error) : where_(std::move(where)), error_(error) {}

    // Returns false so that callers can report and give up in one statement. The error string
    // belongs to the caller, and a message already in it is kept.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = where_ + ": " + message;
        return false;
    }

    bool Number(const Value& v, std::string_view key, float min, float max, float& out) {
        if (!v.IsNumber() || v.AsNumber() < min || v.AsNumber() > max)
            return Fail("\"" + std::string(key) + "\" must be a number from " + Format(min) +
                        " to " + Format(max));
        out = static_cast<float>(v.AsNumber());
        return true;
    }

    bool Pair(const Value& v, std::string_view key, float max, float& a, float& b) {
        if (!v.IsArray() || v.AsArray().size() != 2)
            return Fail("\"" + std::string(key) + "\" must be two numbers");
        return Number(v.AsArray()[0], key, 0, max, a) && Number(v.AsArray()[1], key, 0, max, b);
    }

    // Fields that are absent leave the values already in s, so the defaults and the seed set by
    // the caller survive. A track needs notes instead of a duration, since each note brings its
    // own length.
    bool Read(const Value& object, bool track, Sound& s, std::string& notes) {
        if (!object.IsObject()) return Fail("must be an object");
        bool hasDuration = false;
        for (const auto& [key, v] : object.AsObject())
            if (!ReadField(key, v, track, s, notes, hasDuration)) return false;
        if (!track && !hasDuration) return Fail("\"duration\" is missing");
        if (track && notes.empty()) return Fail("\"notes\" is missing");
        return true;
    }

private:
    bool ReadField(const std::string& key, const Value& v, bool track, Sound& s, std::string& notes,
                   bool& hasDuration) {
        if (key == "wave") {
            for (const auto& [waveName, wave] : kWaves)
                if (v.IsString() && v.AsString() == waveName) {
                    s.wave = wave;
                    return true;
                }
            return Fail("\"wave\" must be sine, square, triangle, saw, noise or crackle");
        }
        if (key == "frequency") {
            // Pair accepts 0, but a sweep divides by its start and multiplies towards its end, so
            // Positive rules 0 out for both.
            if (v.IsArray()) return Pair(v, key, 20000, s.from, s.to) && Positive(s.from, s.to);
            if (!Number(v, key, 1, 20000, s.from)) return false;
            s.to = s.from;
            return true;
        }
        // On a track these keys fall through to the unknown-field error at the end, as does
        // "notes" on a layer.
        if ((key == "start" || key == "duration") && !track) {
            float seconds = 0;
            if (!Number(v, key, key == "start" ? 0.0f : 0.001f, 600, seconds)) return false;
            (key == "start" ? s.start : s.duration) = seconds;
            hasDuration = hasDuration || key == "duration";
            return true;
        }
        if (key == "notes" && track) {
            if (!v.IsString()) return Fail("\"notes\" must be a string");
            notes = v.AsString();
            return true;
        }
        if (key == "seed") {
            float seed = 0;
            if (!Number(v, key, 0, 1e9f, seed)) return false;
            // The lowest bit is forced on to avoid a zero state, so seeds 6 and 7 give the same
            // noise.
            s.seed = static_cast<std::uint32_t>(seed) | 1u;
            return true;
        }
        if (key == "attack") return Number(v, key, 0, 10, s.attack);
        if (key == "decay") return Number(v, key, 0, 60, s.decay);
        if (key == "release") return Number(v, key, 0, 10, s.release);
        if (key == "volume") return Number(v, key, 0, 1, s.volume);
        if (key == "lowpass") return Number(v, key, 1, 24000, s.lowpass);
        if (key == "duty") return Number(v, key, 0.01f, 0.99f, s.duty);
        if (key == "vibrato") return Pair(v, key, 100, s.vibratoRate, s.vibratoDepth);
        // Pair limits both numbers to 100; the depth needs the tighter limit because above 1 the
        // gain in Render would go negative and flip the wave.
        if (key == "tremolo")
            return Pair(v, key, 100, s.tremoloRate, s.tremoloDepth) &&
                   (s.tremoloDepth <= 1 || Fail("\"tremolo\" depth must be at most 1"));
        return Fail("unknown field \"" + key + "\"");
    }

    bool Positive(float a, float b) {
        return (a > 0 && b > 0) || Fail("\"frequency\" must be above 0");
    }

    static std::string Format(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    std::string where_;
    std::string& error_;
};

// Where a sound starts and how many samples it lasts.
std::size_t FirstSample(const Sound& s) {
    return static_cast<std::size_t>(std::llround(s.start * AudioClip::kSampleRate));
}
std::size_t SampleCount(const Sound& s) {
    return static_cast<std::size_t>(std::llround(s.duration * AudioClip::kSampleRate));
}

// Adds one voice to what is already in the buffer, so overlapping layers and chord notes sum.
// Nothing is limited here; RenderClip handles the peak once all voices are in.
void Render(const Sound& s, std::vector<float>& out) {
    constexpr double rate = AudioClip::kSampleRate;
    const std::size_t first = FirstSample(s);
    const std::size_t count = SampleCount(s);
    if (count == 0) return;
    // Grows the buffer but never shrinks it, as an earlier voice may end later than this one.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    // Phase counts cycles from 0 to 1. The sweep below is geometric: going from 180 to 70 Hz
    // passes about 112 Hz halfway, not 125, and ends at the same pitch whatever the sample count.
    double phase = 0, freq = s.from;
    // Sweeps and decays advance by a constant factor per sample instead of a pow per sample.
    const double sweep =
        std::pow(static_cast<double>(s.to) / s.from, 1.0 / static_cast<double>(count));
    // After s.decay seconds the level has fallen to 1/e, about 0.37. A decay of 0 gives a factor
    // of 1, which holds the level.
    const float decayStep =
        s.decay > 0 ? static_cast<float>(std::exp(-1.0 / (s.decay * rate))) : 1.0f;
    float decayLevel = 1, filtered = 0, crackle = 0;
    std::uint32_t rng = s.seed;
    const auto random = [&rng] {  // xorshift: the clip's own noise, the same on every run
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return static_cast<float>(rng) / 4294967296.0f;
    };
    // Coefficient of a one-pole filter that moves towards the input by this share per sample. With
    // no lowpass it is 1, so the wave passes through unchanged.
    const float smoothing =
        s.lowpass > 0 ? static_cast<float>(1 - std::exp(-2 * kPi * s.lowpass / rate)) : 1;
    const auto crackleFall = static_cast<float>(std::exp(-1.0 / (0.004 * rate)));
    // Leaving early does not shorten the clip, because the buffer already has its full size and
    // the rest stays as it was. With a decay of 0.05 the level reaches kSilence about 0.46 seconds
    // after the attack.
    for (std::size_t i = 0; i < count && decayLevel > kSilence; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato bends this copy, so it does not accumulate in the sweep. Its depth is in
        // semitones: 12 swings between half and twice the frequency.
        double f = freq;
        freq *= sweep;
        if (s.vibratoDepth > 0)
            f *= std::exp2(s.vibratoDepth / 12.0 * std::sin(2 * kPi * s.vibratoRate * t));
        // Summing the phase step by step, instead of multiplying frequency by time, keeps the wave
        // continuous while the frequency changes. The wrap keeps it in the 0 to 1 range the shapes
        // below expect.
        phase += f / rate;
        phase -= std::floor(phase);
        const auto p = static_cast<float>(phase);
        float x = 0;
        switch (s.wave) {
            case Wave::Sine:
                x = std::sin(2 * kPi * p);
                break;
            case Wave::Square:
                // The duty is the share of a cycle spent high: 0.25 gives a quarter at 1 and the
                // rest at -1.
                x = p < s.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                // Starts a cycle at 1, reaches -1 at phase 0.5 and climbs back to 1.
                x = 4 * std::fabs(p - 0.5f) - 1;
                break;
            case Wave::Saw:
                x = 2 * p - 1;
                break;
            case Wave::Noise:
                x = random() * 2 - 1;
                break;
            case Wave::Crackle:
                crackle *= crackleFall;
                // The chance per sample is frequency over sample rate, so a frequency of 20 gives
                // about 20 crackles a second. Each adds a kick of random size and sign, which then
                // dies away by crackleFall.
                if (random() < static_cast<float>(f / rate)) crackle += random() * 2 - 1;
                x = crackle;
                break;
        }
        filtered += smoothing * (x - filtered);
        const auto tf = static_cast<float>(t);
        float envelope = decayLevel;
        // The decay waits until the attack is over, so a slow attack still reaches the full level.
        // With an attack of 0 this test is never true, which also avoids dividing by 0.
        if (tf < s.attack)
            envelope *= tf / s.attack;
        else
            decayLevel *= decayStep;
        const auto left = static_cast<float>(s.duration - t);
        // The fade is measured back from the end of the duration: with duration 0.5 and release
        // 0.1, the gain at 0.45 seconds is one half. A release longer than the sound lowers it
        // from its first sample.
        if (s.release > 0 && left < s.release) envelope *= std::max(0.0f, left / s.release);
        // The gain moves between 1 - depth and 1, so a depth of 0.4 swings from 0.6 to 1.
        if (s.tremoloDepth > 0)
            envelope *= 1 - s.tremoloDepth * (0.5f + 0.5f * std::sin(2 * kPi * s.tremoloRate * tf));
        out[first + i] += filtered * envelope * s.volume;
    }
}

// "C5", "F#3", "Bb4" → Hz; "x" plays the track's own frequency.
bool NoteFrequency(std::string_view note, const Sound& track, float& hz) {
    if (note == "x") {
        hz = track.from;
        return true;
    }
    // Counted from C, because the octave number changes at C and not at A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return false;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    // Steps past the accidental if there is one. The size test on the next line must come first:
    // "C#" without an octave is refused before its missing digit is read.
    if (note[i] == '#' || note[i] == 'b') semitone += note[i++] == '#' ? 1 : -1;
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return false;
    // C5 gives 12 * 6 + 0 = 72, three semitones above A4 at 69, so about 523.25 Hz. A flat may
    // cross the octave: Cb4 gives 59, the same as B3.
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    hz = 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
    return true;
}

// Lays the notes end to end, with the cursor in seconds and beat as the seconds per beat. At tempo
// 120 a beat is 0.5, so "C5:1 E5:1 G5:2" starts its notes at 0, 0.5 and 1, and the track is 2
// seconds long.
bool ReadTrack(const Sound& track, const std::string& notes, double beat, FieldReader& reader,
               ClipRecipe& out) {
    std::istringstream tokens(notes);
    std::string token;
    double cursor = 0;
    while (tokens >> token) {
        const std::size_t colon = token.find(':');
        char* rest = nullptr;
        const double beats =
            colon == std::string::npos ? 0 : std::strtod(token.c_str() + colon + 1, &rest);
        // The colon is tested first, as rest stays null without one. Text left after the number,
        // as in "C5:1x", is refused, and so is "C5:", which reads as 0 beats. Writing !(beats > 0)
        // also catches NaN.
        if (colon == std::string::npos || !rest || *rest != '\0' || !(beats > 0))
            return reader.Fail("note \"" + token + "\" must be written pitch:beats, as C5:1");
        const std::string_view pitches = std::string_view(token).substr(0, colon);
        if (pitches != "-") {
            std::size_t from = 0;
            // The "<=" gives an empty last pitch its own pass, so "C5+" fails in NoteFrequency
            // instead of losing its end silently.
            while (from <= pitches.size()) {
                const std::size_t plus = std::min(pitches.find('+', from), pitches.size());
                // The copy brings the track's wave, envelope and seed, so a repeated noise note
                // sounds the same each time.
                Sound note = track;
                if (!NoteFrequency(pitches.substr(from, plus - from), track, note.from))
                    return reader.Fail("note \"" + token + "\" has an unknown pitch");
                // Notes hold one pitch. On a track with frequency [180, 70], "x" plays a steady
                // 180 Hz.
                note.to = note.from;
                note.start = cursor;
                note.duration = beats * beat;
                out.voices.push_back(note);
                from = plus + 1;
            }
        }
        // Rests move the cursor as well; the notes of a chord share one start and move it once.
        cursor += beats * beat;
    }
    // Tracks are read one after another into the same recipe, so the longest one sets its length,
    // trailing rests included.
    out.length = std::max(out.length, cursor);
    return true;
}

}  // namespace

// Clears out and error first. After a failure out may hold the voices read so far, so the caller
// must use it only when the result is true.
bool ParseClipRecipe(std::string_view name, const Value& recipe, ClipRecipe& out,
                     std::string& error) {
    error.clear();
    out = {};
    const std::string where = "\"" + std::string(name) + "\"";
    FieldReader top(where, error);
    if (!recipe.IsObject()) return top.Fail("must be an object with layers, or a tempo and tracks");
    const Value* layers = recipe.Find("layers");
    const Value* tempo = recipe.Find("tempo");
    const Value* tracks = recipe.Find("tracks");
    // Unknown keys are checked before the overall shape, so a misspelt "layer" is named in the
    // error instead of being reported as missing layers.
    for (const auto& [key, v] : recipe.AsObject())
        if (key != "layers" && key != "tempo" && key != "tracks")
            return top.Fail("unknown field \"" + key + "\"");

    if (layers && !tempo && !tracks) {
        if (!layers->IsArray() || layers->AsArray().empty())
            return top.Fail("\"layers\" must be a list of layers");
        for (std::size_t i = 0; i < layers->AsArray().size(); ++i) {
            FieldReader reader(where + " layers[" + std::to_string(i) + "]", error);
            Sound s;
            // Set before Read, so that a "seed" field in the recipe replaces it.
            s.seed = Hash(name, i);
            // Read needs a place for notes, but a layer with that field is refused, so this stays
            // empty.
            std::string unused;
            if (!reader.Read(layers->AsArray()[i], false, s, unused)) return false;
            out.voices.push_back(s);
        }
        return true;
    }
    if (tempo && tracks && !layers) {
        float bpm = 0;
        if (!top.Number(*tempo, "tempo", 20, 400, bpm)) return false;
        if (!tracks->IsArray() || tracks->AsArray().empty())
            return top.Fail("\"tracks\" must be a list of tracks");
        for (std::size_t i = 0; i < tracks->AsArray().size(); ++i) {
            FieldReader reader(where + " tracks[" + std::to_string(i) + "]", error);
            Sound track;
            track.seed = Hash(name, i);
            std::string notes;
            if (!reader.Read(tracks->AsArray()[i], true, track, notes) ||
                !ReadTrack(track, notes, 60.0 / bpm, reader, out))
                return false;
        }
        return true;
    }
    return top.Fail("needs either \"layers\", or \"tempo\" and \"tracks\"");
}

std::size_t ClipFrames(const ClipRecipe& recipe) {
    // A piece of music is exactly as long as its longest track, so that it loops on the beat.
    if (recipe.length > 0)
        return static_cast<std::size_t>(std::llround(recipe.length * AudioClip::kSampleRate));
    // An effect ends with its latest layer: one starting at 0.1 for 0.3 seconds outlasts one from
    // 0 for 0.2. Voices too short for a single sample are skipped, as Render skips them too.
    std::size_t frames = 0;
    for (const SynthVoice& v : recipe.voices)
        if (SampleCount(v) > 0) frames = std::max(frames, FirstSample(v) + SampleCount(v));
    return frames;
}

std::vector<float> RenderClip(const ClipRecipe& recipe) {
    std::vector<float> samples;
    for (const SynthVoice& v : recipe.voices) Render(v, samples);
    // Effects already have this size. Music may need silence added for a closing rest, or a sample
    // cut where rounded starts and lengths add up past the loop's end.
    samples.resize(ClipFrames(recipe), 0.0f);
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // Loud clips are scaled as a whole, which keeps the balance between voices: a peak of 1.9
    // halves each sample. Quieter clips are not raised, so the volumes in a recipe keep their
    // meaning.
    if (peak > 0.95f)
        for (float& v : samples) v *= 0.95f / peak;
    return samples;
}

}  // namespace engine

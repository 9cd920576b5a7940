/*
 * Builds clips by name and drives the mixer from the frame clock. Clip looks first in clips_, then
 * makes a clip from recipes_ and stores it in clips_, so a later request is a plain lookup.
 * LoadRecipes fills recipes_ and drops the cached clips it replaces. EndFrame turns elapsed time
 * into a whole number of sample frames and renders that many.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_synth.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {
// Frames running faster than real time (offscreen runs) must not pile up sound.
constexpr int kMaxQueuedFrames = AudioClip::kSampleRate / 4;
}  // namespace

// Recipes are loaded before the device opens because the loop at the end makes only the clips
// known by then. A missing clips.json is no error; the library just starts empty.
AudioSystem::AudioSystem() {
    if (Engine::HasCurrent()) {
        const std::filesystem::path file =
            std::filesystem::path(Engine::Current().Config().contentDirectory) / "audio" /
            "clips.json";
        if (std::filesystem::exists(file))
            if (const std::string errors = LoadRecipes(file.string()); !errors.empty())
                log::Error("{}", errors);
    }
    if (Application::IsHeadless()) return;
    device_ = AudioDevice::Open();
    if (device_)
        for (const std::string& name : ClipNames()) Clip(name);  // made at start, not mid-game
}

// Defined here, where AudioDevice is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    return Engine::Current().GetService<AudioSystem>();
}

std::string AudioSystem::LoadRecipes(const std::string& file) {
    std::string text, error;
    Value book;
    if (!ReadTextFile(file, text, error) || !ParseJson(text, book, error))
        return file + ": " + error;
    if (!book.IsObject()) return file + ": must be an object of clip recipes by name";
    std::string errors;
    for (const auto& [name, recipe] : book.AsObject()) {
        // Checked now, so a wrong recipe is reported at start and not when first played.
        ClipRecipe parsed;
        if (!ParseClipRecipe(name, recipe, parsed, error)) {
            errors += (errors.empty() ? "" : "\n") + file + ": " + error;
            continue;
        }
        recipes_[name] = {std::move(parsed), ToJson(recipe)};
        // Without this, Clip would go on returning the sound of the replaced recipe.
        clips_.erase(name);
    }
    return errors;
}

void AudioSystem::RegisterClip(AudioClipRef clip) {
    if (clip) clips_[clip->Name()] = std::move(clip);
}

AudioClipRef AudioSystem::Clip(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (const auto it = recipes_.find(name); it != recipes_.end()) {
        // The silent clip is cached too, so switching rendersSamples_ later does not change clips
        // already made.
        if (!rendersSamples_) {
            auto silent =
                std::make_shared<const AudioClip>(std::string(name), ClipFrames(it->second.recipe));
            clips_[std::string(name)] = silent;
            return silent;
        }
        // Rendering is deterministic, so every engine of the process (tests make many) shares
        // one rendering of a recipe.
        static std::map<std::string, AudioClipRef, std::less<>> rendered;
        // The name belongs in the key because it seeds the noise: two names with identical recipe
        // text can sound different.
        const std::string key = std::string(name) + "\n" + it->second.text;
        AudioClipRef& clip = rendered[key];
        if (!clip)
            clip =
                std::make_shared<const AudioClip>(std::string(name), RenderClip(it->second.recipe));
        clips_[std::string(name)] = clip;
        return clip;
    }
    if (reported_.insert(std::string(name)).second)
        log::Error("audio: there is no clip named '{}'", name);
    return nullptr;
}

std::vector<std::string> AudioSystem::ClipNames() const {
    // The set merges names found in both maps. Returning a copy lets the constructor call Clip,
    // which inserts into clips_, while it walks the list.
    std::set<std::string> names;
    for (const auto& [name, clip] : clips_) names.insert(name);
    for (const auto& [name, recipe] : recipes_) names.insert(name);
    return {names.begin(), names.end()};
}

void AudioSystem::EndFrame() {
    owedFrames_ += static_cast<double>(Time::UnscaledDeltaTime()) * AudioClip::kSampleRate;
    // Only whole frames are rendered and the rest is carried: 735.6 owed renders 735 and keeps
    // 0.6, so another 735.6 makes 736.2 and renders 736.
    const auto frames = static_cast<int>(std::floor(owedFrames_));
    owedFrames_ -= frames;
    if (!device_) {
        mixer_.Render(frames, nullptr);
        return;
    }
    // Two floats per frame. The max keeps a negative count from becoming a huge size.
    buffer_.assign(2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    mixer_.Render(frames, buffer_.data());
    // With a full queue the samples are dropped, but the voices have already advanced, so their
    // positions keep up with the game.
    if (device_->QueuedFrames() < kMaxQueuedFrames) device_->Queue(buffer_.data(), frames);
}

}  // namespace engine

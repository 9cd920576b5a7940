/*
 * Plays sounds and haptics without a device and checks what game code can observe: whether a
 * source is playing, where it is in its clip, what was reported and what was counted. The source
 * tests load a single "Speaker" node with the fields under test and advance real time, since a
 * voice must end on schedule even when nobody hears it. The synth tests take clips from the audio
 * system by name, compare rendered clips with ones known only by length, and feed wrong recipes to
 * the parser directly. Tests that use AudioSystem::Current() or Haptics::Current() build a
 * TestWorld first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/haptics/haptics.h"
#include "tests/support/test_world.h"

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // The fields are pasted into the JSON after the type and a comma, so they must be at least one
    // complete member, without enclosing braces or a trailing comma. The returned source belongs
    // to the loaded scene.
    engine::AudioSource* Load(const char* fields) {
        world.LoadText(std::string(R"({"name": "t", "nodes": [{"name": "Speaker", "components": [
            {"type": "AudioSource", )") +
                       fields + "}]}]}");
        return world.Scene().Find("Speaker")->GetComponent<engine::AudioSource>();
    }
    testing_support::TestWorld world;
};

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthOverItsPitchWithoutADevice) {
    engine::AudioSource* source = Load(R"("_clip": "Hammer", "_pitch": 2)");
    ASSERT_FALSE(engine::AudioSystem::Current().HasDevice()) << "headless";
    // Taken from the clip so that the test holds for whatever length the recipe gives. At pitch 2
    // the sound lasts half of it.
    const double length = engine::AudioSystem::Current().Clip("Hammer")->Length();
    source->Play();
    // Looks 0.03 s before the expected end, and after the next 0.06 s looks 0.03 s past it, so the
    // end is pinned down to that window.
    world.AdvanceReal(length / 2 - 0.03);
    EXPECT_TRUE(source->IsPlaying());
    world.AdvanceReal(0.06);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedOrDisabledAndPlayOnAwakeStartsIt) {
    engine::AudioSource* source = Load(R"("_clip": "Drill", "_loop": true, "_playOnAwake": true)");
    EXPECT_TRUE(source->IsPlaying());
    world.AdvanceReal(2.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 0.02) << "a 1 s loop, two and a half times round";
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    // Stopping after the source is enabled again leaves it silent whether or not enabling
    // restarted the loop. The mixer must then hold no voice at all, not merely a muted one.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine::AudioSystem::Current().Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, UnknownClipsAndGroupsAreReportedOnceAndPlayNothing) {
    world.ExpectErrors();
    engine::AudioSource* source = Load(R"("_clip": "Nope", "_output": "Voices")");
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Two plays give one report. The unknown group is not mentioned yet: it is reported only
    // further down, once an existing clip is played and needs somewhere to go.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("no clip named 'Nope'"), std::string::npos);
    source->SetClip("Currency");
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "plays through the master group instead";
    EXPECT_NE(world.Errors().back().find("mixer group 'Voices'"), std::string::npos);
}

TEST(ClipSynthTest, EveryGameSoundIsMadeAudibleAndBoundedAndTheThemeLoopsOnTheBar) {
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    for (const char* name : {"ButtonClick", "FootStep", "Hammer", "Drill", "BuyableCanvasButton",
                             "Explosion", "Currency", "Fire", "HoseWater", "MainTheme"}) {
        SCOPED_TRACE(name);
        const engine::AudioClipRef clip = audio.Clip(name);
        ASSERT_NE(clip, nullptr);
        float peak = 0;
        double energy = 0;
        // One pass gathers both measures. The peak keeps every sample within full scale, and the
        // root of the mean square keeps the clip from being all but silent, which a single loud
        // sample could hide from a peak check.
        for (float v : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_LE(peak, 0.951f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01);
    }
    // 32 beats at 120 a minute are 0.5 s each, which makes 16 s. The length is compared exactly
    // because a loop that ran a little long or short would slip off the beat with each repeat.
    EXPECT_DOUBLE_EQ(audio.Clip("MainTheme")->Length(), 16.0) << "eight bars of four beats at 120";
    EXPECT_TRUE(world.Errors().empty());
}

// A run that plays no sound knows clips by their lengths: each as long as the rendered sound,
// and a voice of it plays to the same end.
TEST(ClipSynthTest, AClipKnownByItsLengthOnlyLastsAsLongAsTheSound) {
    testing_support::TestWorld world;
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    engine::AudioSystem silent;
    // Turned off before the first clip is requested, so that each clip taken from this system
    // carries a length and no samples.
    silent.SetRendersSamples(false);
    // Without a name to go through, the loop below would pass without checking anything.
    ASSERT_FALSE(audio.ClipNames().empty());
    for (const std::string& name : audio.ClipNames()) {
        SCOPED_TRACE(name);
        const engine::AudioClipRef heard = audio.Clip(name), known = silent.Clip(name);
        ASSERT_NE(known, nullptr);
        EXPECT_TRUE(known->Samples().empty());
        EXPECT_EQ(known->Frames(), heard->Samples().size());
    }
    engine::AudioMixer mixer;
    const auto frames = static_cast<int>(silent.Clip("Hammer")->Frames());
    const engine::AudioMixer::VoiceId voice = mixer.Play(silent.Clip("Hammer"), {});
    // The output is interleaved stereo, two floats for each frame, while a clip holds one sample
    // for each frame. The buffer is also large enough for the two frames rendered at the end.
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames), 0.0f);
    // Stops one frame short of the end, so the voice must still be alive. The two frames rendered
    // next carry it past the end.
    mixer.Render(frames - 1, stereo.data());
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_TRUE(std::all_of(stereo.begin(), stereo.end(), [](float v) { return v == 0; }));
    mixer.Render(2, stereo.data());
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

// The error is a fragment to be found in the message, not the whole text.
struct RecipeCase {
    const char* recipe;
    const char* error;
};

TEST(ClipSynthTest, AWrongRecipeIsRefusedNamingTheClipAndTheEntry) {
    // In the first case the good entry at index 0 comes before the bad one, so the message has to
    // name the index of the entry at fault. The "H5:1" case does the same for a single note within
    // a track.
    const RecipeCase cases[] = {
        {R"({"layers": [{"wave": "sine", "duration": 0.1}, {"wave": "buzz", "duration": 1}]})",
         "\"Beep\" layers[1]: \"wave\" must be sine, square"},
        {R"({"layers": [{"wave": "sine"}]})", "\"Beep\" layers[0]: \"duration\" is missing"},
        {R"({"layers": [{"duration": 1, "volume": 3}]})",
         "\"volume\" must be a number from 0 to 1"},
        {R"({"layers": [{"duration": 1, "pitch": 3}]})", "unknown field \"pitch\""},
        {R"({"tempo": 120, "tracks": [{"notes": "C5:1 H5:1"}]})",
         "\"Beep\" tracks[0]: note \"H5:1\" has an unknown pitch"},
        {R"({"tempo": 120, "tracks": [{"notes": "C5"}]})", "must be written pitch:beats"},
        {R"({"tempo": 120})", "needs either \"layers\", or \"tempo\" and \"tracks\""},
    };
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.recipe);
        engine::Value recipe;
        std::string error;
        // Each recipe is well-formed JSON. Asserting that first makes sure the refusal below comes
        // from the recipe's rules and not from the JSON parser, which writes to the same error
        // string.
        ASSERT_TRUE(engine::ParseJson(c.recipe, recipe, error)) << error;
        engine::ClipRecipe parsed;
        EXPECT_FALSE(engine::ParseClipRecipe("Beep", recipe, parsed, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(HapticsTest, APresetWithoutADeviceIsCountedAndSkipped) {
    testing_support::TestWorld world;
    engine::Haptics& haptics = engine::Haptics::Current();
    haptics.Play(engine::HapticPreset::LightImpact);
    haptics.Play(engine::HapticPreset::MediumImpact);
    haptics.Play(engine::HapticPreset::LightImpact);
    // Requests are counted even though no device plays them, both in total and by preset: two
    // light and one medium make 3.
    EXPECT_EQ(haptics.Requests(), 3u);
    EXPECT_EQ(haptics.Requests(engine::HapticPreset::LightImpact), 2u);
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace

/*
 * Checks the mixer on its own, without sources or a scene: volumes set in decibels become group
 * gains, gains multiply from a group up to the master, and voices pass through them into a stereo
 * buffer. Rendering is also what moves voices forward, so the tests advance time by asking for
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioMixer;

// The value passed in, the value read back after clamping, and the linear gain it yields: 10 to
// the power of dB / 20, except that -80 counts as silence.
struct DecibelCase {
    float set;
    float stored;
    float gain;
};

TEST(AudioMixerTest, VolumesAreDecibelsClampedToMinus80And20) {
    testing_support::TestWorld world;  // collects the logged errors
    world.ExpectErrors();
    AudioMixer mixer;
    const DecibelCase cases[] = {
        {0, 0, 1},        {-6.0206f, -6.0206f, 0.5f},
        {-20, -20, 0.1f}, {20, 20, 10},
        {-80, -80, 0},    {-200, -80, 0},
        {35, 20, 10},     {NAN, -80, 0},
    };
    for (const DecibelCase& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.set));
        // No case stores 1, so a read that left this untouched would be noticed.
        float db = 1;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
        EXPECT_FLOAT_EQ(db, c.stored);
        EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), c.gain, 1e-4);
    }
    mixer.SetFloat("MusicVolume", -6.0206f);
    mixer.SetFloat("MasterVolume", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), 0.25f, 1e-4)
        << "gains multiply down the tree";
    // Only the master's half applies here, as the Sfx group is still at 0 dB.
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Sfx")), 0.5f, 1e-4);

    float db = 0;
    EXPECT_FALSE(mixer.SetFloat("Volume", 0));
    EXPECT_FALSE(mixer.GetFloat("Volume", db));
    // The failed set and the failed get share one report.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("'Volume'"), std::string::npos);
}

TEST(AudioMixerTest, VoicesMixThroughTheirGroupsAndEndAfterTheirLengthOverTheirPitch) {
    AudioMixer mixer;
    // With all samples at 1, the output shows the gain itself.
    auto clip = std::make_shared<const engine::AudioClip>("one", std::vector<float>(100, 1.0f));
    const int sfx = mixer.FindGroup("Sfx"), music = mixer.FindGroup("Music");
    mixer.SetFloat("SfxVolume", -6.0206f);
    mixer.SetFloat("MusicVolume", -80);
    const auto effect = mixer.Play(clip, {0.5f, 1, false, sfx});
    const auto song = mixer.Play(clip, {1, 1, true, music});
    const auto fast = mixer.Play(clip, {1, 2, false, music});

    std::vector<float> out(2 * 60, 0.0f);
    mixer.Render(60, out.data());
    EXPECT_NEAR(out[0], 0.25f, 1e-5) << "half volume through a half-gain group; music is muted";
    EXPECT_NEAR(out[119], 0.25f, 1e-5);
    EXPECT_FALSE(mixer.IsPlaying(fast)) << "twice as fast: 100 samples in 50 frames";
    EXPECT_TRUE(mixer.IsPlaying(effect));

    // After 120 frames the 100-sample effect is over, and the loop has wrapped round to sample 20.
    mixer.Render(60, nullptr);  // nobody listening: the same progress, no samples
    EXPECT_FALSE(mixer.IsPlaying(effect));
    EXPECT_TRUE(mixer.IsPlaying(song)) << "looping";
    EXPECT_NEAR(mixer.Position(song), 20.0 / engine::AudioClip::kSampleRate, 1e-9);
    mixer.Stop(song);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace

// The mixer's maths against a recording device: voice limits, bus mutes that ramp instead of
// clicking, fades, the limiter, loops that run on through their seam, and the device queue.
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/recording_host.h"

namespace platform {
namespace {

using nightwall::testing_support::RecordingAudioOut;

// At 8000 frames a second the times used here are whole frame counts: 0.05 s is 400 frames, 0.1 s
// is 800.
constexpr int kRate = 8000;

// Samples are interleaved left and right, hence two per frame. A flat level makes a mixed sample
// the plain sum of the voices' gains, wherever in the clip each voice stands.
AudioClip Constant(float value, int frames, bool loop = false) {
    AudioClip clip;
    clip.samples.assign(static_cast<std::size_t>(frames) * 2, value);
    clip.loop = loop;
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The levels tell the voices apart in a sum: 0.1 is one shot, 0.25 the music, 0.35 both. A
    // shot lasts one second, while the music loops until it is faded.
    AudioMixerTest() : mixer(kRate) {
        mixer.AddBus("sfx");
        mixer.AddBus("bgm");
        mixer.AddGroup("shot", "sfx", 1.0f, 3);
        mixer.AddVariation("shot", "a", Constant(0.1f, kRate));
        mixer.AddGroup("music", "bgm", 1.0f, 1);
        mixer.AddVariation("music", "loop", Constant(0.25f, 100, true));
    }
    // Each call moves the mixer on by that many frames, so successive calls hear successive
    // stretches. Even indexes are the left side.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, AGroupNeverSoundsMoreVoicesThanItsLimit) {
    int started = 0;
    for (int i = 0; i < 100; ++i) started += mixer.Play("shot") ? 1 : 0;
    EXPECT_EQ(started, 3);
    EXPECT_EQ(mixer.PlayingCount("shot"), 3);
    EXPECT_EQ(mixer.ActiveVoices(), 3);
    // Three voices at 0.1 add up to 0.3, low enough for the limiter to leave as it is.
    EXPECT_NEAR(Mix(1)[0], 0.3f, 1e-6f);
    mixer.Skip(kRate);  // the clips end
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_TRUE(mixer.Play("shot"));
}

TEST_F(AudioMixerTest, UnknownGroupsAndVariationsPlayNothing) {
    EXPECT_FALSE(mixer.Play("nothing"));
    EXPECT_FALSE(mixer.Play("shot", "b"));
    EXPECT_TRUE(mixer.Play("shot", "a"));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(AudioMixerTest, AMutedBusRampsToSilenceAndBackWithoutAJump) {
    ASSERT_TRUE(mixer.Play("music"));
    ASSERT_TRUE(mixer.Play("shot"));
    // Index 18 is the left sample of the tenth and last frame.
    EXPECT_NEAR(Mix(10)[18], 0.35f, 1e-5f);
    mixer.SetBusMuted("bgm", true);
    const int ramp = static_cast<int>(AudioMixer::kBusRampSeconds * kRate);
    // The ten extra frames put the last sample past the end of the ramp.
    const auto muted = Mix(ramp + 10);
    float biggest_step = 0;
    for (std::size_t i = 2; i < muted.size(); i += 2) biggest_step = std::max(biggest_step, std::fabs(muted[i] - muted[i - 2]));
    // An even ramp drops 0.25 / ramp a frame; half as much again is allowed for rounding, while an
    // instant mute would step by the whole 0.25.
    EXPECT_LT(biggest_step, 0.25f / static_cast<float>(ramp) * 1.5f);
    EXPECT_NEAR(muted[muted.size() - 2], 0.1f, 1e-5f);  // the effect still sounds
    EXPECT_EQ(mixer.PlayingCount("music"), 1);          // the music runs on, silently
    mixer.SetBusMuted("bgm", false);
    // These frames are thrown away so that the next one is at full gain. The shot has to be
    // sounding still, so both ramps must fit within its 8000 frames.
    Mix(ramp + 1);
    EXPECT_NEAR(Mix(1)[0], 0.35f, 1e-5f);
}

TEST_F(AudioMixerTest, AFadeEndsTheVoiceAndFreesItsPlaceAtOnce) {
    ASSERT_TRUE(mixer.Play("music"));
    mixer.FadeOutGroup("music", 0.1f);
    EXPECT_EQ(mixer.PlayingCount("music"), 0);  // a fading voice does not hold the group's limit
    // 400 of the fade's 800 frames, so the level ends near 0.25 / 2.
    const auto out = Mix(kRate / 20);
    EXPECT_LT(out[out.size() - 2], out[0]);
    EXPECT_NEAR(out[out.size() - 2], 0.125f, 0.01f);  // half way through the fade
    EXPECT_TRUE(mixer.Play("music"));                 // a new start overlaps the fading one
    // The 400 frames left of the fade and two to spare; only the new voice remains.
    Mix(kRate / 20 + 2);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(AudioMixerTest, TheLimiterKeepsEveryPileUpBelowFullScale) {
    mixer.AddGroup("loud", "sfx", 1.0f, AudioMixer::kMaxVoices);
    // Ten frames outlast the five mixed below, so the whole pile is sounding in each of them.
    mixer.AddVariation("loud", "a", Constant(0.9f, 10));
    for (int i = 0; i < 200; ++i) mixer.Play("loud");
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    for (float s : Mix(5)) EXPECT_LT(std::fabs(s), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::SoftClip(0.5f), 0.5f);
    EXPECT_LT(AudioMixer::SoftClip(-40.0f), -0.95f);
}

TEST_F(AudioMixerTest, ALoopRunsOnThroughItsSeamSampleForSample) {
    AudioClip ramp;
    ramp.loop = true;
    // The count of 2 writes both sides of a frame. Values stop at 0.49, where the limiter changes
    // nothing.
    for (int i = 0; i < 50; ++i) ramp.samples.insert(ramp.samples.end(), 2, static_cast<float>(i) / 100.0f);
    mixer.AddGroup("ramp", "bgm", 1.0f, 1);
    mixer.AddVariation("ramp", "r", ramp);
    ASSERT_TRUE(mixer.Play("ramp"));
    // Two whole passes and 30 frames, crossing the seam at frames 50 and 100.
    const auto out = Mix(130);
    for (int i = 0; i < 130; ++i) ASSERT_FLOAT_EQ(out[2 * i], static_cast<float>(i % 50) / 100.0f) << i;
}

TEST_F(AudioMixerTest, PumpTopsTheDeviceQueueUpAndWithoutADeviceTimeStillPasses) {
    RecordingAudioOut out(kRate);
    mixer.Pump(out, 1.0 / 60, 0.05);
    // 0.05 s at 8000 is 400 frames: the queue's level decides how much is mixed, not the 1/60 s
    // that passed.
    EXPECT_EQ(out.Frames(), 400);
    mixer.Pump(out, 1.0 / 60, 0.05);
    EXPECT_EQ(out.Frames(), 400);  // still full
    out.Drain();
    mixer.Pump(out, 1.0 / 60, 0.05);
    // The count is of all frames ever queued, so draining does not lower it.
    EXPECT_EQ(out.Frames(), 800);

    RecordingAudioOut closed(kRate, false);
    ASSERT_TRUE(mixer.Play("shot"));
    // A step is 133.3 frames, so 59 steps reach about 7867 of the shot's 8000. The sixtieth ends
    // it only if the fractions are carried over: whole steps of 133 would stop at 7980.
    for (int i = 0; i < 59; ++i) mixer.Pump(closed, 1.0 / 60);
    EXPECT_EQ(mixer.PlayingCount("shot"), 1);
    mixer.Pump(closed, 1.0 / 60);
    EXPECT_EQ(mixer.PlayingCount("shot"), 0);
    EXPECT_EQ(closed.Frames(), 0);
}

// A centred sound is kept with one sample a frame and sounds the same on both sides; a sound
// whose sides differ keeps both, and each side plays as it was made.
TEST_F(AudioMixerTest, ACentredSoundIsKeptMonoAndASidedOneStereo) {
    struct Case {
        const char* name;
        float left, right;
        bool mono;
    };
    for (const Case& c : {Case{"centred", 0.3f, 0.3f, true}, Case{"to the left", 0.3f, 0.1f, false},
                          Case{"to the right", 0.0f, 0.2f, false}}) {
        SCOPED_TRACE(c.name);
        AudioClip clip;
        for (int i = 0; i < 50; ++i) {
            clip.samples.push_back(c.left * static_cast<float>(i) / 50.0f);
            clip.samples.push_back(c.right * static_cast<float>(i) / 50.0f);
        }
        // Folded on a copy, since the two-sided clip is what the mixer is given and what its
        // output is compared with.
        AudioClip folded = clip;
        folded.FoldToMono();
        EXPECT_EQ(folded.mono, c.mono);
        EXPECT_EQ(folded.Frames(), 50);
        EXPECT_EQ(folded.samples.size(), c.mono ? 50u : 100u);
        AudioMixer m(kRate);
        m.AddBus("sfx");
        m.AddGroup(c.name, "sfx", 1.0f, 1);
        m.AddVariation(c.name, "v", clip);
        ASSERT_TRUE(m.Play(c.name));
        // Room for 60 frames, ten more than the clip has.
        std::vector<float> out(120);
        m.Mix(out.data(), 60);
        for (int i = 0; i < 50; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], AudioMixer::SoftClip(clip.samples[2 * i])) << i;
            EXPECT_FLOAT_EQ(out[2 * i + 1], AudioMixer::SoftClip(clip.samples[2 * i + 1])) << i;
        }
        EXPECT_EQ(out[2 * 55], 0.0f) << "it ends where it was made to";
    }
}

}  // namespace
}  // namespace platform
